// Where a call of the host ends. The host is built by another compiler and cannot catch what this
// module throws, so nothing thrown below one of its entries may pass it. Every entry is a function-try
// block that ends the same way:
//
//     Flag CDriver::bOpenConnection(IConnectionDescription* description) try {
//         ...
//     } catch (...) {
//         return FailAtEdge(m_errors.Get());
//     }
//
// The exception is recorded in the context given, or in the driver's own when that is null, under the
// module lock; a module error keeps its texts and an exhausted heap is told as such. The entry answers
// its failure value: false, null or 0.
#pragma once

namespace ov {

class CErrorContext;

struct EdgeFailure {
    template <class Answer>
    operator Answer() const noexcept {  // NOLINT(google-explicit-constructor): stands for any answer
        return Answer{};
    }
};

// Only in a handler. It never throws: with no memory left even for the error, the answer alone tells.
EdgeFailure FailAtEdge(CErrorContext* errors) noexcept;

}  // namespace ov
