// What the suites of this folder share: a small table to write to, and matchers for refusals.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "foundation/errors/error_id.h"
#include "testbed/ado/calls.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host_table.h"
#include "tests/support/roads.h"

namespace ov::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline Ref<ITableDescription> DeclareParts() {
    return DeclareTable("parts", {{"id", ItemType::AutoId32, 0, KeyFlag::Primary},
                                  {"name", ItemType::WideText, 20, KeyFlag::Unique},
                                  {"stock", ItemType::Int32, 0, KeyFlag::Duplicates},
                                  {"note", ItemType::WideTextMemo},
                                  {"picture", ItemType::BinaryMemo}});
}

// The table "parts", created and filled by the module. Each of its three keys has another order.
class WithParts : public OnEachRoad {
protected:
    static inline const std::vector<std::string> kFirstRows{"1|nut|30", "2|bolt|10", "3|washer|20",
                                                            "4|gear|40"};

    void SetUp() override {
        parts.Add({{"name", "nut"}, {"stock", 30}});
        parts.Add({{"name", "bolt"}, {"stock", 10}});
        parts.Add({{"name", "washer"}, {"stock", 20}});
        parts.Add({{"name", "gear"}, {"stock", 40}});
    }

    std::vector<std::string> Rows() {
        return database.Lines("SELECT id, name, stock FROM parts ORDER BY id");
    }

    // The name in the record that a move found.
    std::string At(bool found) { return found ? parts.Get("name").Text() : "none"; }

    // The names from the record just found to the end of the key. A scan that runs away is cut short.
    std::string Onward(bool found) {
        std::string names;
        for (; found && names.size() < 200; found = parts.Next())
            names += (names.empty() ? "" : " ") + At(true);
        return names;
    }

    DataFile parts{session, DeclareParts(), Opening::Create};
};

MATCHER_P(HasId, id, "") {
    return arg.id == static_cast<uint32_t>(id);
}

MATCHER_P2(IsRefusal, kind, item, "") {
    return arg.kind == kind && arg.item == item;
}

MATCHER(Succeeded, "") {
    return arg.kind == ErrorKind::None;
}

MATCHER(IsFailure, "") {
    return arg.kind != ErrorKind::None && arg.id != 0;
}

}  // namespace ov::test
