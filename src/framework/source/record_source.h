// One table or query, opened for one data file of the host.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/containers/keyed_object_map.h"
#include "framework/description/table_description.h"
#include "framework/filter/record_filter.h"
#include "framework/ports/connection.h"
#include "framework/ports/cursor.h"
#include "framework/ports/layout_owner.h"
#include "framework/ports/saved_position.h"
#include "framework/ports/table_owner.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record_layout.h"
#include "framework/services/connection_lease.h"
#include "framework/services/error_context.h"
#include "framework/source/current_record.h"
#include "framework/source/cursor_repositioner.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/record_counter.h"
#include "framework/source/saved_positions.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_requests.h"
#include "framework/source/source_search.h"
#include "framework/source/source_statements.h"
#include "framework/source/source_structure.h"
#include "framework/source/source_table.h"
#include "framework/source/source_writer.h"
#include "framework/source/stored_record.h"
#include "ov/record_options.h"

namespace ov {

class CQueryDescription;
class CSharedInstanceRegistry;
class IKeyRequest;
class ISqlModule;

// Each key has its own cursor and so its own position; all of them deliver into one current record.
// Operations that take no error context record into the source's own. The caller holds the module lock.
class CRecordSource : public CRefObject, public ILayoutOwner {
public:
    // A source that will run a query starts without a description.
    CRecordSource(CTableDescription* table, IConnection& connection, CErrorContext* errors);
    ~CRecordSource() override;

    // What it is made of; all lent (record_source.cpp).
    CErrorContext* pGetErrorContext() const { return m_errors.Get(); }
    IConnection& Connection() const { return *m_connection; }
    CTableDescription* pGetTableDescription() const { return m_table.Get(); }
    CRecordLayout* pGetRecordLayout() const { return m_layout.Get(); }
    ITableOwner* pGetTableOwner() const { return m_parts.cursors.pGetOwner(); }
    CItemDescription* pFindKey(TextView name) const;
    CItemDescription* pGetIdentifyingKey() const;
    TextView pszGetIdentifyingKeyName() const;
    TextView pszGetTableName() const;
    TextView pszGetSqlTableName() const { return m_parts.structure.pszGetSqlTableName(); }
    TextView pszGetFileName() const;
    bool bIsOpen() const { return m_isOpen; }
    // The table description, or for a query a copy that the host may keep.
    Ref<IStatement> pCreateStatement() const;
    Ref<CRecordId> pCreateRecordId(CRecord& record) const final;
    // The kind of the error held, or else what the connection makes of the provider's code.
    ErrorKind eGetErrorCode() const;

    // A record function that a database has no counterpart for: reports so from `site`. After some, the
    // host's program may go on.
    using Site = SiteIn<SourceFile::RecordSource>;
    enum class Refusal { Final, Recoverable };
    bool bUnsupported(Site site, Refusal refusal = Refusal::Final);

    // The table (source_table.cpp), and its structure (source_structure.cpp).
    CSourceTable& Table() { return m_parts.table; }
    CSourceStructure& Structure() { return m_parts.structure; }
    void Close();

    // The current record (record_source.cpp), and the host's record functions on it (current_record.cpp).
    CCurrentRecord& Record() { return m_parts.record; }
    // Where its stored form is kept, and what frames a write (stored_record.cpp).
    CStoredRecord& StoredRecord() { return m_parts.stored; }

    // Cursors (source_cursors.cpp).
    CSourceCursors& Cursors() { return m_parts.cursors; }

    // Reading by key (keyed_reader.cpp, keyed_reader_select.cpp), and finding a record again
    // (cursor_repositioner.cpp).
    CKeyedReader& Reader() { return m_parts.reader; }
    CCursorRepositioner& Repositioner() { return m_parts.repositioner; }

    // Searches, filters and the lock mode (source_search.cpp).
    CSourceSearch& Search() { return m_parts.search; }

    // Saved positions (saved_positions.cpp).
    CSavedPositions& Positions() { return m_parts.positions; }

    // Counting (record_counter.cpp). The filter applies with ReadOption::BrowsedSet.
    CRecordCounter& Counter() { return m_parts.counter; }
    virtual bool bCountOnCurrentCursor(int64_t& count, CountOptions what, ReadOptions options);

    // Writes (source_writer.cpp).
    CSourceWriter& Writer() { return m_parts.writer; }

    // Queries (source_query.cpp).
    CSourceQuery& Queries() { return m_parts.queries; }
    const CSourceQuery& Queries() const { return m_parts.queries; }
    bool bIsQuerySource() const final { return m_query.isQuery; }
    bool bIsUnparsedQuery() const final {
        return m_query.isQuery && m_query.options.bHas(OpenOption::Unparsed);
    }
    CQueryDescription* pGetQueryDescription() const final { return m_query.description.Get(); }
    OpenOptions GetQueryOptions() const { return m_query.options; }

protected:
    virtual Ref<ITableOwner> pCreateTableOwner() = 0;
    virtual bool bCreateTable(TableAction action, CErrorContext* errors);
    // False too when the database will not say.
    virtual bool bIsTableMissing();
    virtual bool bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors);
    virtual bool bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors);
    virtual bool bDeleteRecord(RecordAccess access, CErrorContext* errors);
    virtual CWideString BuildIndexName(const CDataItem& key, CErrorContext* errors);

    // Reports into the source's own context, naming the file and, if there is one, the item.
    template <class... Args>
    bool bFail(ErrorId id, Site site, TextView itemName = {}, const Args&... args) const {
        return bReport({m_errors.Get(), m_connection.Get()}, id, site, OnItem{pszGetFileName(), itemName},
                       args...);
    }
    // Each reports when it answers false.
    bool bCheckNoRecordNumber(int64_t recordNumber) const;
    bool bCheckLayout() const;
    bool bIsCurrentRecordDeleted() const;

private:
    friend class CStoredRecord;
    friend class CCurrentRecord;
    friend class CSourceCursors;
    friend class CSourceQuery;
    friend class CSourceStructure;
    friend class CSourceTable;
    friend class CCursorRepositioner;
    friend class CKeyedReader;
    friend class CRecordCounter;
    friend class CSavedPositions;
    friend class CSourceSearch;
    friend class CSourceStatements;
    friend class CSourceWriter;

    struct Query {
        bool isQuery = false;
        OpenOptions options;
        Ref<CQueryDescription> description;
        CWideString keyName;          // the item that orders its first read
        bool keyCursorReady = false;  // the query has just run, and the next keyed read takes it as it is
        Ref<ICursor> preparedCursor;
    };

    // The statements without rows, which only the parts run (source_statements.cpp).
    CSourceStatements& Statements() { return m_parts.statements; }

    void ReleaseAll();
    bool bFailRecoverably();

    // Declared in the order of their dependence, so that what is used longest goes last.
    const Ref<CErrorContext> m_errors;
    ConnectionLease m_connection;
    Ref<CTableDescription> m_table;
    bool m_isOpen = false;

    Ref<CRecordLayout> m_layout;
    const Ref<CSharedRecordCache> m_rowCache;
    Query m_query;

    // The parts, each with a reference back to the source. They are destroyed first, and by then hold
    // nothing: the source has let go of whatever they keep.
    struct Parts {
        explicit Parts(CRecordSource& source)
            : table(source),
              structure(source),
              record(source),
              cursors(source),
              reader(source),
              repositioner(source),
              search(source),
              positions(source),
              counter(source),
              writer(source),
              queries(source),
              statements(source),
              stored(source) {}
        CSourceTable table;
        CSourceStructure structure;
        CCurrentRecord record;
        CSourceCursors cursors;
        CKeyedReader reader;
        CCursorRepositioner repositioner;
        CSourceSearch search;
        CSavedPositions positions;
        CRecordCounter counter;
        CSourceWriter writer;
        CSourceQuery queries;
        CSourceStatements statements;
        CStoredRecord stored;
    };
    Parts m_parts{*this};
};

}  // namespace ov
