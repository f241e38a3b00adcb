// What keeps records in the shape of a source's layout, for the part that changes that shape.
#pragma once

namespace ov {

// The source implements it, and hands it to its structure part, which it outlives. The module lock is held.
class IRecordKeepers {
public:
    // Before the layout's records take another shape: every record kept in the old one goes (the saved
    // positions, the stored form of the current record, each cursor's record, the pinned rows). Nothing
    // fails.
    virtual void ForgetRecordsOfOldShape() = 0;

protected:
    ~IRecordKeepers() = default;
};

}  // namespace ov
