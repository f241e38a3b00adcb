/*
 * Turns the exception in flight into an error record and an empty answer. The module lock is held
 * while the exception is sorted by type and recorded.
 */
#include "framework/services/host_edge.h"

#include <new>

#include "framework/ports/driver_port.h"
#include "framework/ports/newest_driver.h"
#include "framework/services/error_context.h"
#include "framework/services/module_lock.h"

namespace ov {

EdgeFailure FailAtEdge(CErrorContext* errors) noexcept {
    try {
        const ModuleLock lock;
        if (!errors && gpDriverPort)
            errors = &gpDriverPort->ErrorContext();
        try {
            // Throws again what the caller's handler holds; with no exception in flight this would
            // end in std::terminate.
            throw;
        } catch (const CXError& error) {
            bReport({errors, nullptr, eKindOfError(error.nGetErrorId())}, error);
        } catch (const std::bad_alloc&) {
            bReportOutOfMemory(errors);
        } catch (...) {
            bReport(errors, ErrorId::UnexpectedException, Site{SourceFile::Driver, 8}, u"OLE DB");
        }
    } catch (...) {
        // Reached when the recording itself throws.
        return {};
    }
    return {};
}

}  // namespace ov
