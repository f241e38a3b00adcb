#pragma once

// OLE Automation dates to the millisecond, where the system's own conversions keep whole seconds.

#include "foundation/time/packed_date_time.h"
#include "platform/automation_api.h"

namespace ov {

// False for a date outside the years 100 to 9999.
bool bSplitVariantDate(com::DATE date, com::SYSTEMTIME& time);
// The same moment as bSplitVariantDate gives, counted from the day number without asking the system, for
// the reader of every date column. False where that is false.
bool bUnpackVariantDate(com::DATE date, CPackedDateTime& moment);

// False for a date or time that does not exist, and for the years 1 to 99. Of the year 0 only 1 January
// passes: it is the empty date, and the date of a bare time, and the system chooses its day.
bool bMakeVariantDate(const com::SYSTEMTIME& time, com::DATE& date);

}  // namespace ov
