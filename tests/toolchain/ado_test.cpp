/*
 * Checks the project's own declarations of the ADO interfaces against those of the Windows SDK,
 * then against the ADO installed on the machine. Each block names one pair of interfaces as Ours
 * and Theirs, and the lines after it compare ids and the places of members in the method table.
 * COM finds a method by its place alone, so a declaration that is off by one slot would still
 * compile and then call another method with the wrong arguments.
 */
#include <windows.h>

#include <tchar.h>

#include <adoint_backcompat.h>

#include "platform/ado.h"
#include "tests/toolchain/same_table.h"

namespace {

// The braces keep each pair of aliases to its own block, so the same two names serve for every
// interface. A member that is newly declared by name in platform/ado.h belongs in the block of its
// interface.
TEST(Toolchain, AdoHasOurPositionsAndIds) {
    {
        using Ours = ov::ado::Collection;
        using Theirs = ::_ADOCollection;
        EXPECT_SAME_MEMBER(get_Count);
        // Pairs the last slot of our table with the last member of ADO's. Slots count from 0 and
        // the first seven belong to IUnknown and IDispatch; get_Count is 7, the enumerator is 8
        // and Refresh is 9, hence Unused9.
        EXPECT_SAME_END(Unused9, Refresh);
    }
    {
        using Ours = ov::ado::Property;
        using Theirs = ::ADOProperty;
        // QueryInterface goes by this id, so a wrong digit would make an object deny an interface
        // that it has.
        ExpectSameId(Ours::kIid, toolchain::kIdADOProperty);
        EXPECT_SAME_MEMBER(get_Value);
        EXPECT_SAME_MEMBER(put_Value);
        EXPECT_SAME_END(Unused12, put_Attributes);
    }
    {
        using Ours = ov::ado::Properties;
        using Theirs = ::ADOProperties;
        ExpectSameId(Ours::kIid, toolchain::kIdADOProperties);
        // No filler closes this table: get_Item is the last member of the interface, so this line
        // reaches the end by itself.
        EXPECT_SAME_MEMBER(get_Item);
    }
    {
        using Ours = ov::ado::Object;
        using Theirs = ::_ADO;
        // ADO derives Connection, Command, Parameter, Field and Recordset from this interface. A
        // slot too many or too few here would shift all the members that those add.
        EXPECT_SAME_MEMBER(get_Properties);
    }
    {
        using Ours = ov::ado::Error;
        using Theirs = ::ADOError;
        ExpectSameId(Ours::kIid, toolchain::kIdADOError);
        EXPECT_SAME_MEMBER(get_Number);
        EXPECT_SAME_MEMBER(get_Source);
        EXPECT_SAME_MEMBER(get_Description);
        EXPECT_SAME_MEMBER(get_HelpFile);
        EXPECT_SAME_MEMBER(get_HelpContext);
        EXPECT_SAME_MEMBER(get_SQLState);
        EXPECT_SAME_MEMBER(get_NativeError);
    }
    {
        using Ours = ov::ado::Errors;
        using Theirs = ::ADOErrors;
        ExpectSameId(Ours::kIid, toolchain::kIdADOErrors);
        EXPECT_SAME_MEMBER(get_Item);
        // Clear follows get_Item directly: slot 10, then slot 11.
        EXPECT_SAME_END(Unused11, Clear);
    }
    {
        using Ours = ov::ado::Connection;
        using Theirs = ::_ADOConnection;
        ExpectSameId(Ours::kIid, toolchain::kIdADOConnection);
        // The getter and the setter of a property have a slot each, side by side, so a slip by one
        // would turn a write into a read.
        EXPECT_SAME_MEMBER(put_CommandTimeout);
        EXPECT_SAME_MEMBER(put_ConnectionTimeout);
        EXPECT_SAME_MEMBER(Close);
        EXPECT_SAME_MEMBER(BeginTrans);
        EXPECT_SAME_MEMBER(CommitTrans);
        EXPECT_SAME_MEMBER(RollbackTrans);
        EXPECT_SAME_MEMBER(Open);
        EXPECT_SAME_MEMBER(get_Errors);
        EXPECT_SAME_MEMBER(put_Mode);
        EXPECT_SAME_MEMBER(OpenSchema);
        // Cancel is slot 36, right after OpenSchema at 35.
        EXPECT_SAME_END(Unused36, Cancel);
    }
    {
        using Ours = ov::ado::Parameter;
        using Theirs = ::_ADOParameter;
        ExpectSameId(Ours::kIid, toolchain::kIdADOParameter);
        EXPECT_SAME_MEMBER(get_Value);
        EXPECT_SAME_MEMBER(put_Value);
        EXPECT_SAME_MEMBER(get_Type);
        EXPECT_SAME_MEMBER(put_Precision);
        EXPECT_SAME_MEMBER(put_NumericScale);
        EXPECT_SAME_END(Unused24, put_Attributes);
    }
    {
        using Ours = ov::ado::Parameters;
        using Theirs = ::ADOParameters;
        ExpectSameId(Ours::kIid, toolchain::kIdADOParameters);
        EXPECT_SAME_MEMBER(Append);
        EXPECT_SAME_MEMBER(get_Item);
    }
    {
        using Ours = ov::ado::Command;
        using Theirs = ::_ADOCommand;
        ExpectSameId(Ours::kIid, toolchain::kIdADOCommand);
        // ADO has two setters for this property, one for an interface pointer and one for a
        // Variant. They take different arguments, so it matters which of the two slots is meant.
        EXPECT_SAME_MEMBER(putref_ActiveConnection);
        EXPECT_SAME_MEMBER(get_CommandText);
        EXPECT_SAME_MEMBER(put_CommandText);
        EXPECT_SAME_MEMBER(put_Prepared);
        EXPECT_SAME_MEMBER(CreateParameter);
        EXPECT_SAME_MEMBER(get_Parameters);
        EXPECT_SAME_MEMBER(put_CommandType);
        EXPECT_SAME_MEMBER(put_NamedParameters);
        // For this property the setter comes first, in slot 30, and the getter ends the table in
        // slot 31.
        EXPECT_SAME_END(Unused31, get_NamedParameters);
    }
    {
        using Ours = ov::ado::Field;
        using Theirs = ::ADOField;
        ExpectSameId(Ours::kIid, toolchain::kIdADOField);
        EXPECT_SAME_MEMBER(get_ActualSize);
        EXPECT_SAME_MEMBER(get_Attributes);
        EXPECT_SAME_MEMBER(get_DefinedSize);
        EXPECT_SAME_MEMBER(get_Name);
        EXPECT_SAME_MEMBER(get_Type);
        EXPECT_SAME_MEMBER(get_Value);
        EXPECT_SAME_MEMBER(put_Value);
        EXPECT_SAME_MEMBER(get_Precision);
        EXPECT_SAME_MEMBER(get_NumericScale);
        EXPECT_SAME_MEMBER(AppendChunk);
        EXPECT_SAME_MEMBER(GetChunk);
        // The setters that ADO added later stand behind GetChunk and not beside their getters,
        // which puts get_Status as far down as slot 28.
        EXPECT_SAME_END(Unused28, get_Status);
    }
    {
        using Ours = ov::ado::Fields;
        using Theirs = ::ADOFields;
        ExpectSameId(Ours::kIid, toolchain::kIdADOFields);
        EXPECT_SAME_MEMBER(get_Item);
        // CancelUpdate is slot 16, six places after get_Item.
        EXPECT_SAME_END(Unused16, CancelUpdate);
    }
    {
        using Ours = ov::ado::Recordset;
        using Theirs = ::_ADORecordset;
        ExpectSameId(Ours::kIid, toolchain::kIdADORecordset);
        EXPECT_SAME_MEMBER(get_AbsolutePosition);
        EXPECT_SAME_MEMBER(get_BOF);
        EXPECT_SAME_MEMBER(get_Bookmark);
        EXPECT_SAME_MEMBER(put_Bookmark);
        EXPECT_SAME_MEMBER(put_CacheSize);
        EXPECT_SAME_MEMBER(get_CursorType);
        EXPECT_SAME_MEMBER(get_EOF);
        EXPECT_SAME_MEMBER(get_Fields);
        EXPECT_SAME_MEMBER(get_LockType);
        EXPECT_SAME_MEMBER(put_MaxRecords);
        EXPECT_SAME_MEMBER(get_RecordCount);
        EXPECT_SAME_MEMBER(AddNew);
        EXPECT_SAME_MEMBER(CancelUpdate);
        EXPECT_SAME_MEMBER(Close);
        EXPECT_SAME_MEMBER(Delete);
        EXPECT_SAME_MEMBER(Move);
        EXPECT_SAME_MEMBER(MoveNext);
        EXPECT_SAME_MEMBER(MovePrevious);
        EXPECT_SAME_MEMBER(MoveFirst);
        EXPECT_SAME_MEMBER(MoveLast);
        EXPECT_SAME_MEMBER(Open);
        EXPECT_SAME_MEMBER(Update);
        EXPECT_SAME_MEMBER(get_Status);
        EXPECT_SAME_MEMBER(get_State);
        EXPECT_SAME_MEMBER(get_CursorLocation);
        EXPECT_SAME_MEMBER(put_CursorLocation);
        EXPECT_SAME_MEMBER(Supports);
        // Reaching Save at slot 84 also shows that the unnamed slots before it are neither too
        // many nor too few.
        EXPECT_SAME_END(Unused84, Save);
    }
}

// No stand-in is registered here, so this reaches the ADO that is installed.
TEST(Toolchain, TheInstalledAdoKnowsOurClassIds) {
    // COM has to be started on this thread first; without that, creating an object fails with
    // CO_E_NOTINITIALIZED.
    ov::com::CoInitialize();
    ov::Ref<ov::ado::Connection> connection;
    ov::Ref<ov::ado::Command> command;
    ov::Ref<ov::ado::Recordset> recordset;
    // The result is compared with S_OK itself, so another success code would fail the test as
    // well.
    EXPECT_EQ(CreateRunningObject(ov::ado::kConnectionClass, connection), S_OK);
    EXPECT_EQ(CreateRunningObject(ov::ado::kCommandClass, command), S_OK);
    EXPECT_EQ(CreateRunningObject(ov::ado::kRecordsetClass, recordset), S_OK);
}

}  // namespace
