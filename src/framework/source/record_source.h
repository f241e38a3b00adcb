// One table or query, opened for one data file of the host.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/containers/keyed_object_map.h"
#include "framework/description/table_description.h"
#include "framework/filter/record_filter.h"
#include "framework/ports/connection.h"
#include "framework/ports/cursor.h"
#include "framework/ports/cursor_owner.h"
#include "framework/ports/saved_position.h"
#include "framework/ports/table_owner.h"
#include "framework/record/pinned_row.h"
#include "framework/record/record_layout.h"
#include "framework/services/connection_lease.h"
#include "framework/services/error_context.h"
#include "framework/source/current_record.h"
#include "framework/source/cursor_repositioner.h"
#include "framework/source/key_select.h"
#include "framework/source/keyed_reader.h"
#include "framework/source/query_runner.h"
#include "framework/source/record_counter.h"
#include "framework/source/record_keepers.h"
#include "framework/source/saved_positions.h"
#include "framework/source/source_access.h"
#include "framework/source/source_context.h"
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
class CRecordSource : public CRefObject, public ICursorOwner, private ISourceAccess, private IRecordKeepers {
public:
    // A source that will run a query starts without a description.
    CRecordSource(CTableDescription* table, IConnection& connection, CErrorContext* errors);
    ~CRecordSource() override;

    // What it is of and reports into (source_context.h), and what it is made of; all lent.
    CErrorContext* pGetErrorContext() const { return m_context.pGetErrorContext(); }
    IConnection& Connection() const { return m_context.Connection(); }
    CTableDescription* pGetTableDescription() const final { return m_context.pGetTableDescription(); }
    CRecordLayout* pGetRecordLayout() const final { return m_parts.structure.pGetLayout(); }
    ITableOwner* pGetTableOwner() const final { return m_parts.cursors.pGetOwner(); }
    CItemDescription* pFindKey(TextView name) const final { return m_context.pFindKey(name); }
    CItemDescription* pGetIdentifyingKey() const final { return m_context.pGetIdentifyingKey(); }
    TextView pszGetIdentifyingKeyName() const { return m_context.pszGetIdentifyingKeyName(); }
    TextView pszGetTableName() const final { return m_context.pszGetTableName(); }
    TextView pszGetSqlTableName() const final { return m_parts.structure.pszGetSqlTableName(); }
    TextView pszGetFileName() const final { return m_context.pszGetFileName(); }
    bool bIsOpen() const { return m_parts.table.bIsOpen(); }
    Ref<IStatement> pCreateStatement() const final { return m_context.pCreateStatement(); }
    Ref<CRecordId> pCreateRecordId(CRecord& record) const final;

    // A record function that a database has no counterpart for: reports so from `site`.
    using Site = CSourceContext::Site;
    using Refusal = CSourceContext::Refusal;
    bool bUnsupported(Site site, Refusal refusal = Refusal::Final) {
        return m_context.bUnsupported(site, refusal);
    }

    // The table (source_table.cpp), and its structure (source_structure.cpp).
    CSourceTable& Table() { return m_parts.table; }
    CSourceStructure& Structure() { return m_parts.structure; }
    void Close();

    // The host's record functions on the current record (current_record.cpp).
    CCurrentRecord& Record() { return m_parts.record; }
    // Where its stored form is kept, and what frames a write (stored_record.cpp).
    CStoredRecord& StoredRecord() { return m_parts.stored; }

    // Cursors (source_cursors.cpp).
    CSourceCursors& Cursors() { return m_parts.cursors; }

    // Reading by key (keyed_reader.cpp), and finding a record again (cursor_repositioner.cpp); both run the
    // SELECT of a key (key_select.cpp).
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

    // What the source runs in place of a table (source_query.cpp), and the running of it (query_runner.cpp).
    CSourceQuery& Queries() { return m_parts.queries; }
    const CSourceQuery& Queries() const { return m_parts.queries; }
    CQueryRunner& Runner() { return m_parts.runner; }
    bool bIsQuerySource() const final { return m_parts.queries.bIsQuery(); }
    bool bIsUnparsedQuery() const final { return m_parts.queries.bIsUnparsed(); }
    CQueryDescription* pGetQueryDescription() const final { return m_parts.queries.pGetDescription(); }

    // The statements without rows, which only the parts run (source_statements.cpp).
    CSourceStatements& Statements() { return m_parts.statements; }
    // Lets go of what every part keeps, the description too: for a source about to run another query.
    void ReleaseAll();

    // Reports into the source's own context, naming the file and, if there is one, the item.
    template <class... Args>
    bool bFail(ErrorId id, Site site, TextView itemName = {}, const Args&... args) const {
        return m_context.bFail(id, site, itemName, args...);
    }
    // The layout is built.
    bool bIsCurrentRecordDeleted() const { return m_parts.structure.bIsCurrentRecordDeleted(); }

protected:
    // The access method of the source's kind, which its parts call through ISourceAccess; where the kind
    // has nothing of its own, SQL (record_source_access.cpp).
    Ref<ITableOwner> pCreateTableOwner() override = 0;
    Ref<ICursor> pCreateCursor() override;
    bool bCreateTable(TableAction action, CErrorContext* errors) override;
    bool bIsTableMissing() override;
    bool bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) override;
    bool bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) override;
    bool bDeleteRecord(RecordAccess access, CErrorContext* errors) override;
    CWideString BuildIndexName(const CDataItem& key, CErrorContext* errors) override;

private:
    // What the source is of and reports into, with the connection it holds while it lives; it outlasts the
    // parts.
    CSourceContext m_context;

    // What its cursors ask of it, each passed on to the part that does it (source_cursor_owner.cpp).
    void DropOwnerForCursor(const ICursor& cursor) final;
    Ref<CRecordLayout> pCreateScratchLayout(CErrorContext* errors) final;
    bool bDescribeFromCursor(ICursor& cursor) final;
    CWideString QuoteWriteTable(const IItemDescription& item, CErrorContext* errors) const final;
    bool bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) final;
    PinnedRow PinRecord(const CRecord& record) final;
    CursorRow GetStoredRow() final;
    CRecordFilter* pGetCurrentFilter() const final;
    void SetCurrentFilter(CRecordFilter* filter) final;
    bool bPrepareCountingSelect(ICursor& cursor, CErrorContext* errors) final;
    bool bRepositionOnRecord(ICursor& cursor, CErrorContext* errors) final;
    bool bAssignNextAutoId() final;
    bool bReadLargestAutoId(const CDataItem& item, CTypedValue& value, CErrorContext* errors) final;
    CDataItem* pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) final;

    // What the source as a whole lets go of, for the parts.
    void ForgetRecordsOfOldShape() override;
    void CloseSource() override { Close(); }
    void ReleaseSource() override { ReleaseAll(); }

    // The parts, each given the context, the parts made before it that it works with, and what of the source
    // it needs. They are destroyed first, and by then hold nothing: the source has let go of whatever they
    // keep.
    struct Parts {
        Parts(CSourceContext& context, ILayoutOwner& owner, ISourceAccess& access, IRecordKeepers& keepers)
            : queries(context),
              structure(context, owner, queries, keepers),
              cursors(context, access, queries),
              stored(context, structure, cursors),
              select(context, structure, cursors, queries, stored),
              repositioner(context, structure, cursors, queries, stored, select),
              reader(context, structure, cursors, queries, stored, select, repositioner),
              search(context, structure, cursors, queries, select, reader),
              counter(context, structure, queries, cursors, reader, repositioner),
              positions(context, structure, cursors, stored),
              statements(context, access, structure, cursors, stored),
              writer(context, access, queries, structure, cursors, reader, statements, stored),
              table(context, access, keepers, queries, structure, cursors, statements, writer),
              record(context, structure, table, cursors, stored),
              runner(context, keepers, queries, structure, table, cursors, reader) {}
        CSourceQuery queries;
        CSourceStructure structure;
        CSourceCursors cursors;
        CStoredRecord stored;
        CKeySelect select;
        CCursorRepositioner repositioner;
        CKeyedReader reader;
        CSourceSearch search;
        CRecordCounter counter;
        CSavedPositions positions;
        CSourceStatements statements;
        CSourceWriter writer;
        CSourceTable table;
        CCurrentRecord record;
        CQueryRunner runner;
    };
    Parts m_parts;
};

}  // namespace ov
