// The stand-ins for the system's ADO, ADOX and provider enumerator. They keep their data in real databases.
//
//   const CAdoClasses classes;  // from here on CoCreateInstance gives the stand-ins
//   Open("Provider=MSDASQL;Data source=/tmp/shop.db")
//
// The provider's name chooses a personality ("personality.h"). The data source is a name registered through
// "data_source.h", or else the path of a SQLite file. "calls.h" watches the calls and makes them fail.
//
// As with the real objects, a connection and what was made from it serve one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::testbed {

// Keeps the classes registered while it lives. On Windows a registration holds for one thread only, so each
// thread that makes the module connect or execute needs one of its own.
class CAdoClasses {
public:
    CAdoClasses();
    CAdoClasses(const CAdoClasses&) = delete;
    CAdoClasses& operator=(const CAdoClasses&) = delete;
    ~CAdoClasses();

private:
    std::vector<uint32_t> m_cookies;
};

// How many of the stand-ins' objects someone still holds. Error information does not count: a thread keeps
// its last one.
size_t nLiveAdoObjects();

}  // namespace ov::testbed
