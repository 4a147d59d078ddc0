// The text table source: it is read whole or refused with a TextTableError; every table built
// from a source that reads is valid JSON that the client reads back to the same keys and texts.
#include "fuzz/FuzzSupport.h"
#include "platform/JsonRecord.h"
#include "platform/TextTable.h"
#include "tables/LocalizationData.h"
#include "tables/LocalizationItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::TextTable table;
    try {
        table = platform::TextTable::Parse(fuzz::Text(data, size), "fuzz.tsv");
    } catch (const platform::TextTableError&) {
        return 0;
    }
    for (const auto& language : platform::TextTable::Languages()) {
        const auto read =
            platform::JsonToRecord<LocalizationData>(table.LanguageJson(language.code));
        FUZZ_CHECK(read.items.size() == table.Keys().size());
        for (std::size_t row = 0; row < read.items.size(); ++row) {
            FUZZ_CHECK(read.items[row].key == table.Keys()[row]);
            FUZZ_CHECK(read.items[row].value == table.Text(language.code, row));
        }
    }
    return 0;
}
