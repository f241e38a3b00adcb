// The ADOX interfaces, as far as they are called. Positions and ownership are as "platform/ado.h" says.
#pragma once

#include <cstdint>

#include "platform/ado.h"

namespace ov::adox {

using ado::Collection;
using ado::DataType;
using ado::FamilyId;
using ado::Properties;
using ado::Property;
using com::BSTR;
using com::Guid;
using com::HResult;
using com::VARIANT;
using com::VARIANT_BOOL;
using com::Word;

// Class ids, for making an object; the kIid inside an interface is what the new object is then
// asked for. FamilyId(0x602) gives 00000602-0000-0010-8000-00AA006D2EA4.
constexpr Guid kCatalogClass = FamilyId(0x602);
constexpr Guid kTableClass = FamilyId(0x609);
constexpr Guid kColumnClass = FamilyId(0x61B);
constexpr Guid kIndexClass = FamilyId(0x61E);

// The bits of a column's attributes. They are not those of a field.
enum class ColumnAttribute : int32_t { Fixed = 0x1, Nullable = 0x2 };

enum class KeyType : int32_t { Primary = 1, Foreign = 2, Unique = 3 };

// What happens to the referring rows when the row they refer to is deleted or its key changes.
enum class Rule : int32_t { None = 0, Cascade = 1, SetNull = 2, SetDefault = 3 };

// Passed by value to Catalog::GetObjectOwner, so the numbers must stay those of ADOX.
enum class ObjectType : int32_t { Table = 1, View = 5 };

// Declared early because Column and Table take a Catalog pointer, while Catalog itself needs
// Tables and Views.
struct Catalog;

// The order of declarations is the binary contract. IUnknown fills positions 0 to 2 and IDispatch
// 3 to 6, so get_Name is at 7 and, past the three placeholders 18 to 20, get_Type is at 21.
// Adding, dropping or moving a method would make the later calls land on the wrong function.
struct Column : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x61C);

    virtual HResult OV_STDCALL get_Name(BSTR* name) = 0;
    virtual HResult OV_STDCALL put_Name(BSTR name) = 0;
    // A sum of ColumnAttribute bits: 3 is both Fixed and Nullable. Testing it with FieldAttribute
    // values would give wrong answers, as Fixed is 0x10 there.
    virtual HResult OV_STDCALL get_Attributes(int32_t* attributes) = 0;
    virtual HResult OV_STDCALL put_Attributes(int32_t attributes) = 0;
    virtual HResult OV_STDCALL get_DefinedSize(int32_t* size) = 0;
    virtual HResult OV_STDCALL put_DefinedSize(int32_t size) = 0;
    // The scale is written as a single byte but the precision as 32 bits, so the two variables
    // cannot share a type.
    virtual HResult OV_STDCALL get_NumericScale(uint8_t* decimals) = 0;
    virtual HResult OV_STDCALL put_NumericScale(uint8_t decimals) = 0;
    virtual HResult OV_STDCALL get_Precision(int32_t* digits) = 0;
    virtual HResult OV_STDCALL put_Precision(int32_t digits) = 0;
    // Meaningful for a column of a foreign key: the name of its counterpart in the table that
    // Key::get_RelatedTable names.
    virtual HResult OV_STDCALL get_RelatedColumn(BSTR* name) = 0;
    OV_COM_UNUSED(18, Word)
    OV_COM_UNUSED(19, Word)
    OV_COM_UNUSED(20, Word)
    virtual HResult OV_STDCALL get_Type(DataType* type) = 0;
    virtual HResult OV_STDCALL put_Type(DataType type) = 0;
    virtual HResult OV_STDCALL get_Properties(Properties** properties) = 0;
    OV_COM_UNUSED(24, Word)
    OV_COM_UNUSED(25, Word)
    virtual HResult OV_STDCALL putref_ParentCatalog(Catalog* catalog) = 0;
};

// Collection's own methods end at position 9, so get_Item is at 10 here and in the other
// collections below.
struct Columns : Collection {
    static constexpr Guid kIid = FamilyId(0x61D);

    virtual HResult OV_STDCALL get_Item(VARIANT index, Column** column) = 0;
    // The first argument holds either a Column object or the name of a column to make. C++ callers
    // must pass the type and size too, since no defaults are declared.
    virtual HResult OV_STDCALL Append(VARIANT columnOrName, DataType type, int32_t definedSize) = 0;
    virtual HResult OV_STDCALL Delete(VARIANT index) = 0;
};

struct Index : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x61F);

    virtual HResult OV_STDCALL get_Name(BSTR* name) = 0;
    virtual HResult OV_STDCALL put_Name(BSTR name) = 0;
    OV_COM_UNUSED(9, Word)
    OV_COM_UNUSED(10, Word)
    OV_COM_UNUSED(11, Word)
    OV_COM_UNUSED(12, Word)
    virtual HResult OV_STDCALL get_PrimaryKey(VARIANT_BOOL* primary) = 0;
    OV_COM_UNUSED(14, Word)
    virtual HResult OV_STDCALL get_Unique(VARIANT_BOOL* unique) = 0;
    virtual HResult OV_STDCALL put_Unique(VARIANT_BOOL unique) = 0;
    virtual HResult OV_STDCALL get_Columns(Columns** columns) = 0;
    OV_COM_UNUSED(18, Word)
};

struct Indexes : Collection {
    static constexpr Guid kIid = FamilyId(0x620);

    virtual HResult OV_STDCALL get_Item(VARIANT index, Index** item) = 0;
    // Both arguments are VARIANTs taken by value, which lends their content: the caller still has
    // to release it. Variant::Missing() stands for columns that are left out.
    virtual HResult OV_STDCALL Append(VARIANT index, VARIANT columns) = 0;
    OV_COM_UNUSED(12, VARIANT)
};

// Read access alone: the positions between the getters are placeholders that keep, for example,
// get_Type at 11 and get_Columns at 17.
struct Key : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x622);

    virtual HResult OV_STDCALL get_Name(BSTR* name) = 0;
    OV_COM_UNUSED(8, Word)
    virtual HResult OV_STDCALL get_DeleteRule(Rule* rule) = 0;
    OV_COM_UNUSED(10, Word)
    virtual HResult OV_STDCALL get_Type(KeyType* type) = 0;
    OV_COM_UNUSED(12, Word)
    virtual HResult OV_STDCALL get_RelatedTable(BSTR* name) = 0;
    OV_COM_UNUSED(14, Word)
    virtual HResult OV_STDCALL get_UpdateRule(Rule* rule) = 0;
    OV_COM_UNUSED(16, Word)
    virtual HResult OV_STDCALL get_Columns(Columns** columns) = 0;
};

struct Keys : Collection {
    static constexpr Guid kIid = FamilyId(0x623);

    virtual HResult OV_STDCALL get_Item(VARIANT index, Key** key) = 0;
    // A VARIANT is wider than a Word, so it is listed as itself; otherwise the placeholder would
    // pop the wrong number of bytes on 32-bit builds.
    OV_COM_UNUSED(11, VARIANT, Word, VARIANT, Word, Word)
    OV_COM_UNUSED(12, VARIANT)
};

struct Table : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x610);

    virtual HResult OV_STDCALL get_Columns(Columns** columns) = 0;
    virtual HResult OV_STDCALL get_Name(BSTR* name) = 0;
    virtual HResult OV_STDCALL put_Name(BSTR name) = 0;
    // A text, unlike Column::get_Type, which answers a number.
    virtual HResult OV_STDCALL get_Type(BSTR* type) = 0;
    virtual HResult OV_STDCALL get_Indexes(Indexes** indexes) = 0;
    virtual HResult OV_STDCALL get_Keys(Keys** keys) = 0;
    OV_COM_UNUSED(13, Word)
    OV_COM_UNUSED(14, Word)
    OV_COM_UNUSED(15, Word)
    OV_COM_UNUSED(16, Word)
    OV_COM_UNUSED(17, Word)
    virtual HResult OV_STDCALL putref_ParentCatalog(Catalog* catalog) = 0;
};

struct Tables : Collection {
    static constexpr Guid kIid = FamilyId(0x611);

    virtual HResult OV_STDCALL get_Item(VARIANT index, Table** table) = 0;
    virtual HResult OV_STDCALL Append(VARIANT table) = 0;
    virtual HResult OV_STDCALL Delete(VARIANT index) = 0;
};

struct View : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x613);

    OV_COM_UNUSED(7, Word)
    OV_COM_UNUSED(8, VARIANT)
    OV_COM_UNUSED(9, Word)
    virtual HResult OV_STDCALL get_Name(BSTR* name) = 0;
    OV_COM_UNUSED(11, Word)
    OV_COM_UNUSED(12, Word)
};

struct Views : Collection {
    static constexpr Guid kIid = FamilyId(0x614);

    virtual HResult OV_STDCALL get_Item(VARIANT index, View** view) = 0;
    OV_COM_UNUSED(11, Word, Word)
    OV_COM_UNUSED(12, VARIANT)
};

// The root from which tables and views are reached. It needs a connection first, given through
// put_ActiveConnection or made by Create.
struct Catalog : com::IDispatch {
    static constexpr Guid kIid = FamilyId(0x603);

    virtual HResult OV_STDCALL get_Tables(Tables** tables) = 0;
    OV_COM_UNUSED(8, Word)
    virtual HResult OV_STDCALL put_ActiveConnection(VARIANT connection) = 0;
    OV_COM_UNUSED(10, Word)
    OV_COM_UNUSED(11, Word)
    virtual HResult OV_STDCALL get_Views(Views** views) = 0;
    OV_COM_UNUSED(13, Word)
    OV_COM_UNUSED(14, Word)
    virtual HResult OV_STDCALL Create(BSTR connectionString, VARIANT* connection) = 0;
    virtual HResult OV_STDCALL GetObjectOwner(BSTR name, ObjectType type, VARIANT typeId, BSTR* owner) = 0;
    OV_COM_UNUSED(17, Word, Word, Word, VARIANT)
};

}  // namespace ov::adox
