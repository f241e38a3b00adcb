// A table as a program declares it:
//
//     const auto customers = DeclareTable("customer", {
//         {"id", ItemType::AutoId32, 0, KeyFlag::Primary},
//         {"name", ItemType::WideText, 30, KeyFlag::Duplicates},
//         {"born", ItemType::Date},
//         {.name = "by_age", .components = {"-born", "name"}},
//     });
#pragma once

#include "ov/table_description.h"
#include "testbed/host/host_item.h"

namespace ov::testbed {

// Composite keys come last. The program knows the table as `fileName` when one is given.
Ref<ITableDescription> DeclareTable(std::string_view tableName, const std::vector<ItemDeclaration>& items,
                                    std::string_view fileName = {});

}  // namespace ov::testbed
