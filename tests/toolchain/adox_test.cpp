/*
 * Checks the project's own declarations of the ADOX interfaces against those of the Windows SDK,
 * by id and by place in the method table. The SDK header is included inside an unnamed namespace,
 * which gives its types internal linkage while names such as ::_ADOColumn still resolve. The
 * automation headers must come before it: their include guards then keep them from being read a
 * second time inside that namespace, where they would declare separate types.
 */
#include <windows.h>

#include <tchar.h>

// This header declares interfaces under the names of ADO's, which must not meet in one program.
#include <oaidl.h>
#include <ocidl.h>
namespace {
#include <adoctint.h>
}

#include "platform/adox.h"
#include "tests/toolchain/same_table.h"

namespace {

// A shifted slot would not show at compile time, since a call through the table carries no name,
// so each named member is compared one by one.
TEST(Toolchain, AdoxHasOurPositionsAndIds) {
    {
        using Ours = ov::adox::Column;
        using Theirs = ::_ADOColumn;
        ExpectSameId(Ours::kIid, toolchain::kIdADOColumn);
        EXPECT_SAME_MEMBER(get_Name);
        EXPECT_SAME_MEMBER(put_Name);
        // Attributes, size, scale and precision are each compared as getter and setter, because
        // both are declared by name and hold separate slots.
        EXPECT_SAME_MEMBER(get_Attributes);
        EXPECT_SAME_MEMBER(put_Attributes);
        EXPECT_SAME_MEMBER(get_DefinedSize);
        EXPECT_SAME_MEMBER(put_DefinedSize);
        EXPECT_SAME_MEMBER(get_NumericScale);
        EXPECT_SAME_MEMBER(put_NumericScale);
        EXPECT_SAME_MEMBER(get_Precision);
        EXPECT_SAME_MEMBER(put_Precision);
        EXPECT_SAME_MEMBER(get_RelatedColumn);
        EXPECT_SAME_MEMBER(get_Type);
        EXPECT_SAME_MEMBER(put_Type);
        EXPECT_SAME_MEMBER(get_Properties);
        EXPECT_SAME_MEMBER(putref_ParentCatalog);
    }
    {
        using Ours = ov::adox::Columns;
        using Theirs = ::ADOColumns;
        ExpectSameId(Ours::kIid, toolchain::kIdADOColumns);
        EXPECT_SAME_MEMBER(get_Item);
        EXPECT_SAME_MEMBER(Append);
        // Delete is the last member of the collection and is declared by name, so no filler is
        // needed to close the table.
        EXPECT_SAME_MEMBER(Delete);
    }
    {
        using Ours = ov::adox::Index;
        using Theirs = ::_ADOIndex;
        ExpectSameId(Ours::kIid, toolchain::kIdADOIndex);
        EXPECT_SAME_MEMBER(get_Name);
        EXPECT_SAME_MEMBER(put_Name);
        EXPECT_SAME_MEMBER(get_PrimaryKey);
        EXPECT_SAME_MEMBER(get_Unique);
        EXPECT_SAME_MEMBER(put_Unique);
        EXPECT_SAME_MEMBER(get_Columns);
        // Four properties with two slots each fill 7 to 14 and 15 to 16 along with the name,
        // get_Columns is 17, and get_Properties ends the table at 18.
        EXPECT_SAME_END(Unused18, get_Properties);
    }
    {
        using Ours = ov::adox::Indexes;
        using Theirs = ::ADOIndexes;
        ExpectSameId(Ours::kIid, toolchain::kIdADOIndexes);
        EXPECT_SAME_MEMBER(get_Item);
        EXPECT_SAME_MEMBER(Append);
        // Indexes, Keys and Views have the same shape: three collection slots from 7 to 9, then
        // get_Item at 10, Append at 11 and Delete at 12. That is why all three end with Unused12.
        EXPECT_SAME_END(Unused12, Delete);
    }
    {
        using Ours = ov::adox::Key;
        using Theirs = ::_ADOKey;
        ExpectSameId(Ours::kIid, toolchain::kIdADOKey);
        EXPECT_SAME_MEMBER(get_Name);
        EXPECT_SAME_MEMBER(get_DeleteRule);
        EXPECT_SAME_MEMBER(get_Type);
        EXPECT_SAME_MEMBER(get_RelatedTable);
        EXPECT_SAME_MEMBER(get_UpdateRule);
        // The collection of columns is the last member of a key, so this line already covers the
        // whole length of the table.
        EXPECT_SAME_MEMBER(get_Columns);
    }
    {
        using Ours = ov::adox::Keys;
        using Theirs = ::ADOKeys;
        ExpectSameId(Ours::kIid, toolchain::kIdADOKeys);
        EXPECT_SAME_MEMBER(get_Item);
        EXPECT_SAME_END(Unused12, Delete);
    }
    {
        using Ours = ov::adox::Table;
        using Theirs = ::_ADOTable;
        ExpectSameId(Ours::kIid, toolchain::kIdADOTable);
        EXPECT_SAME_MEMBER(get_Columns);
        EXPECT_SAME_MEMBER(get_Name);
        EXPECT_SAME_MEMBER(put_Name);
        EXPECT_SAME_MEMBER(get_Type);
        EXPECT_SAME_MEMBER(get_Indexes);
        EXPECT_SAME_MEMBER(get_Keys);
        EXPECT_SAME_MEMBER(putref_ParentCatalog);
    }
    {
        using Ours = ov::adox::Tables;
        using Theirs = ::ADOTables;
        ExpectSameId(Ours::kIid, toolchain::kIdADOTables);
        EXPECT_SAME_MEMBER(get_Item);
        EXPECT_SAME_MEMBER(Append);
        EXPECT_SAME_MEMBER(Delete);
    }
    {
        using Ours = ov::adox::View;
        using Theirs = ::ADOView;
        ExpectSameId(Ours::kIid, toolchain::kIdADOView);
        EXPECT_SAME_MEMBER(get_Name);
        // Only the name, in slot 7, is declared for use; the slots from 8 to 12 are there to give
        // the table its full length.
        EXPECT_SAME_END(Unused12, get_DateModified);
    }
    {
        using Ours = ov::adox::Views;
        using Theirs = ::ADOViews;
        ExpectSameId(Ours::kIid, toolchain::kIdADOViews);
        EXPECT_SAME_MEMBER(get_Item);
        EXPECT_SAME_END(Unused12, Delete);
    }
    {
        using Ours = ov::adox::Catalog;
        using Theirs = ::_ADOCatalog;
        ExpectSameId(Ours::kIid, toolchain::kIdADOCatalog);
        EXPECT_SAME_MEMBER(get_Tables);
        // This is the setter that takes a Variant. The one that takes an interface pointer has the
        // next slot, and a mix-up would hand a Variant to a method that expects a pointer.
        EXPECT_SAME_MEMBER(put_ActiveConnection);
        EXPECT_SAME_MEMBER(get_Views);
        EXPECT_SAME_MEMBER(Create);
        EXPECT_SAME_MEMBER(GetObjectOwner);
        // GetObjectOwner is slot 16 and SetObjectOwner closes the table at 17.
        EXPECT_SAME_END(Unused17, SetObjectOwner);
    }
}

}  // namespace
