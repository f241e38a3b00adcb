// The newest driver that still lives. Only the places where the host's calls come in reach for it: the edge
// that records a failure with no context of its own, the table description's entries, which the host may call
// after the last driver has gone, and the driver itself. Everything else is handed its driver or its
// connection, so only the framework, the module and the tests may include this (scripts/check_includes.py).
#pragma once

namespace ov {

class CDriver;
class IDriverPort;

// Null when no driver lives. Set and cleared by the driver's construction and destruction, and read, under
// the module lock; what it points to lives as long as that driver.
extern CDriver* gpDriver;
// The same object as gpDriver, seen through its port.
extern IDriverPort* gpDriverPort;

}  // namespace ov
