// The objects of one kind that live, so that one which a port hands back can be found as itself.
#pragma once

namespace ov {

// Each object of the kind holds a Member for as long as it lives: it joins the chain when it is made and
// leaves it when it goes, so a member that is declared last joins only once the rest of the object is made.
// pFind compares addresses, and so never takes an object of another kind, or one that has gone, for one of
// the chain's. Whoever guards the objects guards their chain too.
template <class T>
class CLivingChain {
public:
    class Member {
    public:
        Member(CLivingChain& chain, T& object) : m_chain(chain), m_object(object), m_older(chain.m_newest) {
            if (m_older)
                m_older->m_newer = this;
            chain.m_newest = this;
        }
        ~Member() {
            (m_newer ? m_newer->m_older : m_chain.m_newest) = m_older;
            if (m_older)
                m_older->m_newer = m_newer;
        }
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        friend CLivingChain;

        CLivingChain& m_chain;
        T& m_object;
        Member* m_older;
        Member* m_newer = nullptr;
    };

    // The member that is `object` itself, seen through one of its bases; null for any other object.
    template <class Base>
    T* pFind(const Base& object) const {
        for (const Member* member = m_newest; member; member = member->m_older) {
            if (const Base* same = &member->m_object; same == &object)
                return &member->m_object;
        }
        return nullptr;
    }

private:
    Member* m_newest = nullptr;
};

}  // namespace ov
