// The ADO interfaces, as far as they are called. The order of the members is the method table of the system's
// objects: a test of the Windows build compares every position with the toolchain's. Each table runs to the
// interface's last member, so that an object made on it answers E_NOTIMPL for any member that it lacks.
//
// Arguments stay the caller's. Whatever comes back through a pointer (text, VARIANT, interface) is the
// caller's to release, and the place it is written to is not cleared first.
#pragma once

#include <cstdint>

#include "platform/ado_constants.h"
#include "platform/com.h"

namespace ov::ado {

using com::BSTR;
using com::Guid;
using com::HResult;
using com::VARIANT;
using com::VARIANT_BOOL;
using com::Word;

// Class ids say which object to create; an interface's kIid says which method table to ask that
// object for.
constexpr Guid kCommandClass = FamilyId(0x507);
constexpr Guid kConnectionClass = FamilyId(0x514);
constexpr Guid kRecordsetClass = FamilyId(0x535);

// Declared ahead because Connection::OpenSchema hands one out, while the definition further down
// needs Object as its base.
struct Recordset;

// Items are reached by a number from 0, or by name.
struct Collection : com::IDispatch {
    virtual HResult OV_STDCALL get_Count(int32_t* count) = 0;
    // The number is the position in the method table, counted from 0. IUnknown takes 0 to 2 and
    // IDispatch 3 to 6, so get_Count is 7 and this entry is 8.
    OV_COM_UNUSED(8, Word)
    OV_COM_UNUSED(9)
};

struct Property : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x503);

    virtual HResult OV_STDCALL get_Value(VARIANT* value) = 0;
    virtual HResult OV_STDCALL put_Value(VARIANT value) = 0;
    OV_COM_UNUSED(9, Word)
    OV_COM_UNUSED(10, Word)
    OV_COM_UNUSED(11, Word)
    OV_COM_UNUSED(12, Word)
};

struct Properties : Collection {
    static constexpr Guid kIid = FamilyId(0x504);

    // Position 10, straight after the three members of Collection. It is declared here and not in
    // the base because the type handed out differs from one collection to the next.
    virtual HResult OV_STDCALL get_Item(VARIANT index, Property** property) = 0;
};

// An object to which the provider can add properties of its own.
struct Object : com::IDispatch {
    // Takes position 7, so the interfaces derived from this one begin their own members at 8, and
    // those derived directly from IDispatch at 7.
    virtual HResult OV_STDCALL get_Properties(Properties** properties) = 0;
};

struct Error : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x500);

    virtual HResult OV_STDCALL get_Number(int32_t* number) = 0;
    virtual HResult OV_STDCALL get_Source(BSTR* source) = 0;
    virtual HResult OV_STDCALL get_Description(BSTR* description) = 0;
    virtual HResult OV_STDCALL get_HelpFile(BSTR* path) = 0;
    virtual HResult OV_STDCALL get_HelpContext(int32_t* context) = 0;
    virtual HResult OV_STDCALL get_SQLState(BSTR* state) = 0;
    // The database's own code, whose meaning depends on the provider; get_Number gives an HRESULT
    // instead.
    virtual HResult OV_STDCALL get_NativeError(int32_t* number) = 0;
};

struct Errors : Collection {
    static constexpr Guid kIid = FamilyId(0x501);

    // One failed call can leave several entries, so a full report goes through the indexes 0 to
    // count - 1.
    virtual HResult OV_STDCALL get_Item(VARIANT index, Error** error) = 0;
    OV_COM_UNUSED(11)
};

struct Connection : Object {
    static constexpr Guid kIid = FamilyId(0x550);

    OV_COM_UNUSED(8, Word)
    OV_COM_UNUSED(9, Word)
    OV_COM_UNUSED(10, Word)
    virtual HResult OV_STDCALL put_CommandTimeout(int32_t seconds) = 0;
    OV_COM_UNUSED(12, Word)
    virtual HResult OV_STDCALL put_ConnectionTimeout(int32_t seconds) = 0;
    OV_COM_UNUSED(14, Word)
    virtual HResult OV_STDCALL Close() = 0;
    OV_COM_UNUSED(16, Word, Word, Word, Word)
    virtual HResult OV_STDCALL BeginTrans(int32_t* level) = 0;
    // Ends the transaction begun last. When transactions are nested, one that BeginTrans reported
    // as level 2 has to end before that of level 1 can.
    virtual HResult OV_STDCALL CommitTrans() = 0;
    virtual HResult OV_STDCALL RollbackTrans() = 0;
    // The connection timeout and the mode must be set before this call, as an open connection no
    // longer accepts them.
    virtual HResult OV_STDCALL Open(BSTR connectionString, BSTR user, BSTR password, int32_t options) = 0;
    virtual HResult OV_STDCALL get_Errors(Errors** errors) = 0;
    OV_COM_UNUSED(22, Word)
    OV_COM_UNUSED(23, Word)
    OV_COM_UNUSED(24, Word)
    OV_COM_UNUSED(25, Word)
    OV_COM_UNUSED(26, Word)
    OV_COM_UNUSED(27, Word)
    OV_COM_UNUSED(28, Word)
    OV_COM_UNUSED(29, Word)
    OV_COM_UNUSED(30, Word)
    virtual HResult OV_STDCALL put_Mode(ConnectMode mode) = 0;
    OV_COM_UNUSED(32, Word)
    OV_COM_UNUSED(33, Word)
    OV_COM_UNUSED(34, Word)
    virtual HResult OV_STDCALL OpenSchema(Schema schema, VARIANT restrictions, VARIANT schemaId,
                                          Recordset** rows) = 0;
    OV_COM_UNUSED(36)
};

// CreateParameter has no arguments for precision and scale, so a decimal parameter gets them
// through its own members before the command runs. The value 12345.67 needs a precision of 7 and a
// scale of 2.
struct Parameter : Object {
    static constexpr Guid kIid = FamilyId(0x50C);

    OV_COM_UNUSED(8, Word)
    OV_COM_UNUSED(9, Word)
    virtual HResult OV_STDCALL get_Value(VARIANT* value) = 0;
    virtual HResult OV_STDCALL put_Value(VARIANT value) = 0;
    virtual HResult OV_STDCALL get_Type(DataType* type) = 0;
    OV_COM_UNUSED(13, Word)
    OV_COM_UNUSED(14, Word)
    OV_COM_UNUSED(15, Word)
    virtual HResult OV_STDCALL put_Precision(uint8_t digits) = 0;
    OV_COM_UNUSED(17, Word)
    virtual HResult OV_STDCALL put_NumericScale(uint8_t decimals) = 0;
    OV_COM_UNUSED(19, Word)
    OV_COM_UNUSED(20, Word)
    OV_COM_UNUSED(21, Word)
    OV_COM_UNUSED(22, VARIANT)
    OV_COM_UNUSED(23, Word)
    OV_COM_UNUSED(24, Word)
};

struct Parameters : Collection {
    static constexpr Guid kIid = FamilyId(0x50D);

    // Append and the entry after it push get_Item to position 12, where the other collections here
    // have it at 10. This is one more reason why it cannot move into Collection.
    virtual HResult OV_STDCALL Append(com::IDispatch* parameter) = 0;
    OV_COM_UNUSED(11, VARIANT)
    virtual HResult OV_STDCALL get_Item(VARIANT index, Parameter** parameter) = 0;
};

// The prepared and named switches take a VARIANT_BOOL, in which true is -1 and not 1.
struct Command : Object {
    // Written out in full because this id does not follow the pattern that FamilyId builds from a
    // single number.
    static constexpr Guid kIid{0xB08400BD, 0xF9D1, 0x4D02, {0xB8, 0x56, 0x71, 0xD5, 0xDB, 0xA1, 0x23, 0xE9}};

    OV_COM_UNUSED(8, Word)
    virtual HResult OV_STDCALL putref_ActiveConnection(Connection* connection) = 0;
    // Setting the connection by value is an entry of its own beside putref_ActiveConnection.
    // Without it get_CommandText would move from 11 to 10, and every later call would reach the
    // wrong method.
    OV_COM_UNUSED(10, VARIANT)
    virtual HResult OV_STDCALL get_CommandText(BSTR* text) = 0;
    virtual HResult OV_STDCALL put_CommandText(BSTR text) = 0;
    OV_COM_UNUSED(13, Word)
    OV_COM_UNUSED(14, Word)
    OV_COM_UNUSED(15, Word)
    virtual HResult OV_STDCALL put_Prepared(VARIANT_BOOL prepared) = 0;
    OV_COM_UNUSED(17, Word, Word, Word, Word)
    virtual HResult OV_STDCALL CreateParameter(BSTR name, DataType type, ParameterDirection direction,
                                               int32_t size, VARIANT value, Parameter** parameter) = 0;
    // A parameter from CreateParameter belongs to the command only once it is appended to this
    // collection. Where parameters are matched by position, the order of appending must be that of
    // the placeholders in the text.
    virtual HResult OV_STDCALL get_Parameters(Parameters** parameters) = 0;
    virtual HResult OV_STDCALL put_CommandType(CommandType type) = 0;
    OV_COM_UNUSED(21, Word)
    OV_COM_UNUSED(22, Word)
    OV_COM_UNUSED(23, Word)
    OV_COM_UNUSED(24, Word)
    OV_COM_UNUSED(25)
    OV_COM_UNUSED(26, Word)
    OV_COM_UNUSED(27, Word)
    OV_COM_UNUSED(28, Word)
    OV_COM_UNUSED(29, Word)
    virtual HResult OV_STDCALL put_NamedParameters(VARIANT_BOOL named) = 0;
    OV_COM_UNUSED(31, Word)
};

struct Field : Object {
    static constexpr Guid kIid = FamilyId(0x569);

    virtual HResult OV_STDCALL get_ActualSize(int32_t* bytes) = 0;
    // Bit flags, to be tested one at a time and not compared as a whole.
    virtual HResult OV_STDCALL get_Attributes(int32_t* attributes) = 0;
    // The column's capacity, counted in characters for text, while get_ActualSize gives the bytes
    // of the current value. A Unicode column of 20 characters that holds "abc" answers 20 here and
    // 6 there.
    virtual HResult OV_STDCALL get_DefinedSize(int32_t* size) = 0;
    virtual HResult OV_STDCALL get_Name(BSTR* name) = 0;
    virtual HResult OV_STDCALL get_Type(DataType* type) = 0;
    virtual HResult OV_STDCALL get_Value(VARIANT* value) = 0;
    virtual HResult OV_STDCALL put_Value(VARIANT value) = 0;
    // Counts all digits, those after the point included: a precision of 10 with a scale of 2
    // leaves 8 digits before the point.
    virtual HResult OV_STDCALL get_Precision(uint8_t* digits) = 0;
    virtual HResult OV_STDCALL get_NumericScale(uint8_t* decimals) = 0;
    // The first call of an edit replaces the field's value, and the following ones add to it.
    virtual HResult OV_STDCALL AppendChunk(VARIANT data) = 0;
    // Each call goes on where the one before stopped, so a long value is read in a loop: 10 bytes
    // asked for 4 at a time arrive as 4, 4 and 2.
    virtual HResult OV_STDCALL GetChunk(int32_t length, VARIANT* data) = 0;
    OV_COM_UNUSED(19, Word)
    OV_COM_UNUSED(20, Word)
    OV_COM_UNUSED(21, Word)
    OV_COM_UNUSED(22, Word)
    OV_COM_UNUSED(23, Word)
    OV_COM_UNUSED(24, Word)
    OV_COM_UNUSED(25, Word)
    OV_COM_UNUSED(26, Word)
    OV_COM_UNUSED(27, Word)
    OV_COM_UNUSED(28, Word)
};

struct Fields : Collection {
    static constexpr Guid kIid = FamilyId(0x564);

    virtual HResult OV_STDCALL get_Item(VARIANT index, Field** field) = 0;
    OV_COM_UNUSED(11, Word, Word, Word, Word)
    OV_COM_UNUSED(12, VARIANT)
    OV_COM_UNUSED(13, Word, Word, Word, Word, VARIANT)
    OV_COM_UNUSED(14)
    OV_COM_UNUSED(15, Word)
    OV_COM_UNUSED(16)
};

struct Recordset : Object {
    static constexpr Guid kIid = FamilyId(0x556);

    virtual HResult OV_STDCALL get_AbsolutePosition(int32_t* position) = 0;
    OV_COM_UNUSED(9, Word)
    OV_COM_UNUSED(10, Word)
    OV_COM_UNUSED(11, VARIANT)
    OV_COM_UNUSED(12, Word)
    virtual HResult OV_STDCALL get_BOF(VARIANT_BOOL* beforeFirst) = 0;
    virtual HResult OV_STDCALL get_Bookmark(VARIANT* bookmark) = 0;
    // Takes a bookmark that came from this recordset or a clone of it; one from another recordset
    // means nothing here, even if both ran the same query.
    virtual HResult OV_STDCALL put_Bookmark(VARIANT bookmark) = 0;
    OV_COM_UNUSED(16, Word)
    virtual HResult OV_STDCALL put_CacheSize(int32_t rows) = 0;
    // The provider may open another type than the one asked for, so the type in force is known
    // only after Open.
    virtual HResult OV_STDCALL get_CursorType(CursorType* type) = 0;
    OV_COM_UNUSED(19, Word)
    virtual HResult OV_STDCALL get_EOF(VARIANT_BOOL* afterLast) = 0;
    virtual HResult OV_STDCALL get_Fields(Fields** fields) = 0;
    virtual HResult OV_STDCALL get_LockType(LockType* lock) = 0;
    OV_COM_UNUSED(23, Word)
    OV_COM_UNUSED(24, Word)
    virtual HResult OV_STDCALL put_MaxRecords(int32_t rows) = 0;
    // Answers -1 when the provider or the cursor type cannot tell the number, so a negative result
    // does not mean an empty recordset.
    virtual HResult OV_STDCALL get_RecordCount(int32_t* rows) = 0;
    OV_COM_UNUSED(27, Word)
    OV_COM_UNUSED(28, Word)
    OV_COM_UNUSED(29, Word)
    virtual HResult OV_STDCALL AddNew(VARIANT fields, VARIANT values) = 0;
    // An edit in progress must be cancelled or written before Close, which fails otherwise.
    virtual HResult OV_STDCALL CancelUpdate() = 0;
    virtual HResult OV_STDCALL Close() = 0;
    virtual HResult OV_STDCALL Delete(Affect rows) = 0;
    OV_COM_UNUSED(34, Word, VARIANT, VARIANT, Word)
    virtual HResult OV_STDCALL Move(int32_t rows, VARIANT start) = 0;
    // From the last row this succeeds and turns get_EOF true; a further call from there is an
    // error.
    virtual HResult OV_STDCALL MoveNext() = 0;
    virtual HResult OV_STDCALL MovePrevious() = 0;
    virtual HResult OV_STDCALL MoveFirst() = 0;
    virtual HResult OV_STDCALL MoveLast() = 0;
    // The cursor location and the row limit have to be set before this call, since they shape the
    // cursor that it opens.
    virtual HResult OV_STDCALL Open(VARIANT source, VARIANT connection, CursorType type, LockType lock,
                                    CommandType options) = 0;
    OV_COM_UNUSED(41, Word)
    OV_COM_UNUSED(42, Word)
    virtual HResult OV_STDCALL Update(VARIANT fields, VARIANT values) = 0;
    OV_COM_UNUSED(44, Word)
    OV_COM_UNUSED(45, Word)
    OV_COM_UNUSED(46, Word)
    OV_COM_UNUSED(47, Word)
    OV_COM_UNUSED(48, VARIANT)
    OV_COM_UNUSED(49, Word)
    OV_COM_UNUSED(50, Word)
    OV_COM_UNUSED(51, Word)
    OV_COM_UNUSED(52, Word)
    OV_COM_UNUSED(53, Word)
    virtual HResult OV_STDCALL get_Status(int32_t* status) = 0;
    // Bit flags that can be combined: a recordset that is open (1) and still fetching (8) answers
    // 9, so a test for open checks the bit, not equality.
    virtual HResult OV_STDCALL get_State(ObjectState* state) = 0;
    OV_COM_UNUSED(56, Word)
    OV_COM_UNUSED(57, Word)
    OV_COM_UNUSED(58, Word)
    virtual HResult OV_STDCALL get_CursorLocation(CursorLocation* location) = 0;
    virtual HResult OV_STDCALL put_CursorLocation(CursorLocation location) = 0;
    OV_COM_UNUSED(61, Word, Word)
    virtual HResult OV_STDCALL Supports(CursorOption option, VARIANT_BOOL* supported) = 0;
    // Placeholder arguments matter by their size, because under stdcall the called method clears
    // the stack. On 32-bit Windows a VARIANT by value takes 16 bytes and a plain argument 4, which
    // makes 20 for this entry.
    OV_COM_UNUSED(63, VARIANT, Word)
    OV_COM_UNUSED(64, VARIANT, VARIANT)
    OV_COM_UNUSED(65, Word)
    OV_COM_UNUSED(66, Word)
    OV_COM_UNUSED(67, Word, Word, Word, VARIANT)
    OV_COM_UNUSED(68)
    OV_COM_UNUSED(69, Word)
    OV_COM_UNUSED(70, Word)
    OV_COM_UNUSED(71, Word, Word)
    OV_COM_UNUSED(72, Word)
    OV_COM_UNUSED(73, Word)
    OV_COM_UNUSED(74, Word)
    OV_COM_UNUSED(75, Word, Word, Word, Word, Word, Word)
    OV_COM_UNUSED(76, Word)
    OV_COM_UNUSED(77, Word)
    OV_COM_UNUSED(78, VARIANT, VARIANT, Word)
    OV_COM_UNUSED(79, Word, Word)
    OV_COM_UNUSED(80, Word, Word)
    OV_COM_UNUSED(81, VARIANT, Word)
    OV_COM_UNUSED(82, Word)
    OV_COM_UNUSED(83, Word)
    OV_COM_UNUSED(84, VARIANT, Word)
};

}  // namespace ov::ado
