/*
 * Turns the exception being handled into an error report and a failure value, so that none leaves
 * the module.
 */
#include "framework/driver/host_edge.h"

#include <new>

#include "framework/driver/driver.h"
#include "framework/driver/error_context.h"
#include "framework/driver/module_lock.h"

namespace ov {

EdgeFailure FailAtEdge(CErrorContext* errors) noexcept {
    try {
        const ModuleLock lock;
        if (!errors && gpDriver)
            errors = &gpDriver->ErrorContext();
        try {
            // Rethrows the caller's exception to sort it by type. Call this only from a catch
            // block: with no exception in flight, this ends the program.
            throw;
        } catch (const CXError& error) {
            bReport({errors, nullptr, eKindOfError(error.nGetErrorId())}, error);
        } catch (const std::bad_alloc&) {
            bReportOutOfMemory(errors);
        } catch (...) {
            bReport(errors, ErrorId::UnexpectedException, Site{SourceFile::Driver, 8}, u"OLE DB");
        }
    } catch (...) {
        return {};
    }
    return {};
}

}  // namespace ov
