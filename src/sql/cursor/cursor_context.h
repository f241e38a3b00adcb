// What a SQL cursor is of and reports into: the record source that owns it, the connection that it runs on,
// the cursor itself as the framework sees it, and the key and the options that it reads by. Every part of the
// cursor is given it, and reports through it in the cursor's name.
#pragma once

#include "foundation/errors/site.h"
#include "foundation/text/wide_string.h"
#include "framework/ports/cursor_owner.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "ov/record_options.h"
#include "sql/connection/connection_base.h"

namespace ov {

class ICursor;

// Made first and destroyed last of all that the cursor holds; neither copied nor moved. The caller holds the
// module lock.
class CCursorContext {
public:
    using Site = SiteIn<SourceFile::SqlDataSource>;

    CCursorContext(ICursor& cursor, ICursorOwner& owner, CConnectionBase& connection)
        : m_cursor(cursor), m_owner(owner), m_connection(connection) {}
    CCursorContext(const CCursorContext&) = delete;
    CCursorContext& operator=(const CCursorContext&) = delete;

    // All three outlive the cursor's parts; the cursor is not to be asked before it is made.
    ICursor& Cursor() const { return m_cursor; }
    ICursorOwner& Owner() const { return m_owner; }
    CConnectionBase& Connection() const { return m_connection; }
    // The source's layout: there is one from the moment that the result is described.
    CRecordLayout& Layout() const { return *m_owner.pGetRecordLayout(); }

    // The key that the cursor was registered under, and the one that it reads in the order of now.
    TextView pszGetRegisteredKeyName() const { return m_registeredKeyName; }
    void Register(TextView keyName) {
        m_registeredKeyName = keyName;
        m_keyName = m_registeredKeyName;
    }
    TextView pszGetKeyName() const { return m_keyName; }
    void SetKeyName(TextView keyName) { m_keyName = keyName; }
    // Reads in the order of the registered key again.
    void ReturnToRegisteredKey() { m_keyName = m_registeredKeyName; }
    ReadOptions GetReadOptions() const { return m_readOptions; }
    void SetReadOptions(ReadOptions options) { m_readOptions = options; }

    // Reports with the name of the file and, if there is one, of the item; answers false.
    template <class... Args>
    bool bFail(CErrorContext* errors, ErrorId id, ov::Site site, TextView itemName,
               const Args&... args) const {
        return bReport({errors, &m_connection}, id, site, OnItem{m_owner.pszGetFileName(), itemName},
                       args...);
    }

private:
    ICursor& m_cursor;
    ICursorOwner& m_owner;
    CConnectionBase& m_connection;
    CWideString m_registeredKeyName;
    CWideString m_keyName;
    ReadOptions m_readOptions;
};

}  // namespace ov
