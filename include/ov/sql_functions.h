// The object behind the language's SQL functions, which the driver gives as its extension 1.
#pragma once

#include <cstdint>

#include "ov/driver.h"
#include "ov/flags.h"
#include "ov/interface.h"

namespace ov {

using ListOptions = Flags<TableListOption>;

enum class SqlParameterOption : uint32_t {
    FromFile = 0x01,    // the value names a file, and the parameter is that file's content
    FileAsText = 0x10,  // which is 8-bit text, not binary
};

// A value, and the placeholder in the SQL text that it replaces.
struct SqlParameter {
    const CTypedValue* value = nullptr;  // null stands for NULL
    int32_t offset = 0;                  // in UTF-16 units
    int32_t length = 0;
    uint32_t options = 0;  // SqlParameterOption bits
};

// The placeholders must lie inside the text, in ascending order, without overlapping.
struct SqlParameterList {
    int32_t count = 0;
    const SqlParameter* entries = nullptr;
};
static_assert(!kIs32Bit || (sizeof(SqlParameter) == 16 && sizeof(SqlParameterList) == 8));

// Any thread may call. Connections and statements are named by numbers, of which 0 is none; a number
// that names nothing makes a call answer 0 with no error. Columns count from 1. A parameter with no
// name is not read, but must be passed.
class ISqlFunctions : public ICountedInterface {
public:
    static constexpr int32_t kKind = 4;
    static constexpr int32_t kRevision = 2;

    // 7: borrowed; the driver's own, which most calls reset.
    virtual IErrorContext* pGetErrorContext() = 0;
    virtual int32_t nReserved8(uintptr_t) { return 0; }
    virtual int32_t nReserved9(uintptr_t) { return 0; }
    virtual int32_t nReserved10(uintptr_t) { return 0; }
    virtual int32_t nReserved11(uintptr_t) { return 0; }
    virtual int32_t nReserved12(uintptr_t) { return 0; }
    virtual int32_t nReserved13(uintptr_t) { return 0; }
    virtual int32_t nReserved14(uintptr_t, uintptr_t) { return 1; }
    virtual int32_t nReserved15(uintptr_t, uintptr_t) { return 1; }

    // 16: always a connection of its own, even for a description that is connected already.
    virtual Flag bConnect(int32_t* connection, IConnectionDescription* description) = 0;
    // 17: the connection closes once its statements are freed and its transaction has ended.
    virtual Flag bDisconnect(int32_t connection) = 0;
    virtual void Reserved18(uintptr_t) {}

    // 19: one line for each table; the options are TableListOption bits.
    virtual Flag bListTables(CTypedValue* list, int32_t connection, const char16_t* filter,
                             uint32_t options) = 0;
    // 20, 21: one line for each column, of a result and of a table.
    virtual Flag bGetColumnNames(CTypedValue* list, uintptr_t, int32_t statement, uintptr_t) = 0;
    virtual Flag bListColumns(CTypedValue* list, int32_t connection, const char16_t* table, uint32_t) = 0;
    // 22, 23: the description has a reference, and is null on failure.
    virtual ITableDescription* pDescribeStatement(uintptr_t, int32_t statement, uintptr_t) = 0;
    virtual ITableDescription* pDescribeTable(int32_t connection, const char16_t* table, uintptr_t) = 0;
    // 24: one line for each data type of the provider.
    virtual Flag bListProviderTypes(CTypedValue* list, int32_t connection, uintptr_t) = 0;

    // 25: *statement is 0 when there are no columns to read; any other must be freed by 26.
    virtual Flag bExecute(int32_t* statement, int32_t connection, const char16_t* sql,
                          const SqlParameterList* parameters, uint32_t) = 0;
    virtual Flag bFreeStatement(uintptr_t, int32_t statement, uintptr_t) = 0;  // 26
    // 27: gives what 7 gives, and answers 0.
    virtual int32_t nGetErrorContext(IErrorContext** errors, uintptr_t, uintptr_t) = 0;
    virtual Flag bGetColumnCount(int32_t* count, uintptr_t, int32_t statement, uintptr_t) = 0;  // 28
    virtual Flag bGetColumnName(CTypedValue* name, uintptr_t, int32_t statement, int32_t column,
                                uintptr_t) = 0;  // 29
    // 30: moves to the next row, the first after 25. Answers 0 at the end, and on failure.
    virtual Flag bFetch(uintptr_t, int32_t statement, uint32_t) = 0;
    // 31: the row's first `columnLimit` columns (0: all of them); NULL is an empty field.
    virtual Flag bGetRowText(CTypedValue* text, uintptr_t, int32_t statement, const char16_t* separator,
                             int32_t columnLimit, uint32_t) = 0;
    // 32, 33: one column of the row.
    virtual Flag bGetColumnText(CTypedValue* text, uintptr_t, int32_t statement, int32_t column,
                                uint32_t) = 0;
    virtual Flag bGetColumnBinary(CTypedValue* bytes, uintptr_t, int32_t statement, int32_t column,
                                  uint32_t) = 0;

    // 34 to 36: no commit passes while a second begin is open. The connection comes second in 34 only.
    virtual Flag bBeginTransaction(uintptr_t, int32_t connection, uintptr_t) = 0;
    virtual Flag bCommitTransaction(int32_t connection, uintptr_t, uintptr_t) = 0;
    virtual Flag bRollbackTransaction(int32_t connection, uintptr_t, uintptr_t) = 0;
    // 37, 38: only inside a transaction. The table's name may be followed by a lock mode.
    virtual Flag bLockTable(int32_t connection, const char16_t* table, uint32_t) = 0;
    virtual Flag bSelectForUpdate(int32_t connection, const char16_t* sql, uint32_t) = 0;
    virtual Flag bSetHostValues(uintptr_t first, uintptr_t second) = 0;  // 39: as the driver's

    // clang-format off
    virtual void Reserved40(uintptr_t) {}  virtual void Reserved41(uintptr_t) {}
    virtual void Reserved42(uintptr_t) {}  virtual void Reserved43(uintptr_t) {}
    virtual void Reserved44(uintptr_t) {}  virtual void Reserved45(uintptr_t) {}
    virtual void Reserved46(uintptr_t) {}  virtual void Reserved47(uintptr_t) {}
    virtual void Reserved48(uintptr_t) {}  virtual void Reserved49(uintptr_t) {}
    virtual void Reserved50(uintptr_t) {}  virtual void Reserved51(uintptr_t) {}
    virtual void Reserved52(uintptr_t) {}  virtual void Reserved53(uintptr_t) {}
    virtual void Reserved54(uintptr_t) {}  virtual void Reserved55(uintptr_t) {}
    virtual void Reserved56(uintptr_t) {}  virtual void Reserved57(uintptr_t) {}
    virtual void Reserved58(uintptr_t) {}  virtual void Reserved59(uintptr_t) {}
    virtual void Reserved60(uintptr_t) {}  virtual void Reserved61(uintptr_t) {}
    virtual void Reserved62(uintptr_t) {}  virtual void Reserved63(uintptr_t) {}
    virtual void Reserved64(uintptr_t) {}  virtual void Reserved65(uintptr_t) {}
    virtual void Reserved66(uintptr_t) {}  virtual void Reserved67(uintptr_t) {}
    virtual void Reserved68(uintptr_t) {}  virtual void Reserved69(uintptr_t) {}
    virtual void Reserved70(uintptr_t) {}  virtual void Reserved71(uintptr_t) {}
    virtual void Reserved72(uintptr_t) {}  virtual void Reserved73(uintptr_t) {}
    virtual void Reserved74(uintptr_t) {}  virtual void Reserved75(uintptr_t) {}
    virtual void Reserved76(uintptr_t) {}
    // clang-format on

    virtual void Destroy() = 0;  // 77: gives back all the host's references; use Release instead
    virtual uintptr_t nInternal78(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal79(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal80(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal81(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal82(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal83(uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal84(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal85(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal86(uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal87(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual uintptr_t nInternal88(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }

protected:
    ~ISqlFunctions() = default;
};

}  // namespace ov
