// What the source as a whole lets go of, for the parts that change its shape or start it afresh.
#pragma once

namespace ov {

// The source implements it, and hands it to the parts that need it, which it outlives. The module lock is
// held.
class IRecordKeepers {
public:
    // Before the layout's records take another shape: every record kept in the old one goes (the saved
    // positions, the stored form of the current record, each cursor's record, the pinned rows). Nothing
    // fails.
    virtual void ForgetRecordsOfOldShape() = 0;
    // Closes the source: its cursors, saved positions, stored record and automatic numbers go, and the
    // table is no longer open.
    virtual void CloseSource() = 0;
    // Closes it and lets go of what every part keeps, the description too.
    virtual void ReleaseSource() = 0;

protected:
    ~IRecordKeepers() = default;
};

}  // namespace ov
