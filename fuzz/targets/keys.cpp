// The values by which the host searches, above all the raw bytes of a composite key.
#include "framework/filter/key_range.h"
#include "fuzz/targets/offline.h"
#include "fuzz/targets/sql_reader.h"
#include "fuzz/targets/targets.h"
#include "sql/statement/sql_statement.h"

namespace ov::fuzz {
namespace {

// Writes the conditions for the rows equal to the range's value, after it and before it.
void CheckConditions(CKeyRange& range, CRecordLayout& layout, const Offline& offline) {
    CErrorContext* const errors = offline.errors.Get();
    const auto statement = MakeRef<CSqlStatement>(*offline.connection);
    for (const KeyDirection direction : {KeyDirection::None, KeyDirection::Forward, KeyDirection::Backward}) {
        range.Activate();
        if (direction != KeyDirection::None)
            range.Step(direction);
        const bool written = range.bWriteCondition(*statement, nullptr, &layout, errors);
        const char16_t* const sent = written ? statement->pszGetFinalText(errors) : nullptr;
        // Refusing a value is a valid outcome, but a refusal without an error would leave the host
        // unaware of it.
        Require(sent || errors->nGetErrorId() != 0, "a refusal comes with an error");
        Require(ReadAs(*offline.connection, sent).selfContained, "a key's bytes stay data", sent);
    }
}

}  // namespace

void FuzzKeys(Input& input) {
    const Offline offline(input);
    CErrorContext* const errors = offline.errors.Get();

    // Three different items, of which the second is sorted downwards.
    std::vector<testbed::ItemDeclaration> choices = ItemsOfEveryType();
    std::vector<testbed::ItemDeclaration> items;
    while (items.size() < 3) {
        items.push_back(input.OneOf(choices));
        // Taking the item out of the choices keeps the three names different, so the components of
        // the key below are distinct.
        std::erase_if(choices, [&](const auto& choice) { return choice.name == items.back().name; });
    }
    // Makes the first item a key of its own, which can be searched without the composite one.
    items[0].key = KeyFlag::Duplicates;
    // The composite key follows the three items and so has index 3. The minus marks the item that
    // is sorted downwards: a, b and c give the components a, -b and c.
    items.push_back({.name = "key", .components = {items[0].name, "-" + items[1].name, items[2].name}});
    const Ref<CRecordLayout> layout = offline.pNewLayout(items);

    // Index 3 is the composite key, and 0 the single one.
    CDataItem& key = *layout->GetItems()[input.OneOf(std::array<size_t, 2>{3, 0})];
    const Match match = input.OneOf(std::array{Match::Exact, Match::Prefix});
    // Its type is drawn without regard to the key, so bSetSearch may well refuse it.
    const CTypedValue sought = TakeValue(input);

    const auto range = MakeRef<CKeyRange>(offline.connection.Get());
    if (range->bSetSearch(*layout, key.GetDescription(), sought, KeyDirection::Forward, match, errors) &&
        range->bIsActive())
        CheckConditions(*range, *layout, offline);

    // The range below is built from the current record, so the items are filled first. Whether an
    // item accepts its value is not checked.
    for (size_t index = 0; index < 3; ++index)
        layout->GetItems()[index]->bSetValue(TakeValue(input), 0, errors);
    // The answer is not used; the comparison just has to get through whatever was drawn.
    key.bValueEquals(sought, match, errors);
    if (range->bSetOnCurrentRecord(*layout, key.GetDescription(), false, errors) && range->bIsActive())
        CheckConditions(*range, *layout, offline);
}

}  // namespace ov::fuzz
