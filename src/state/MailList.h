#pragma once

#include "platform/JsonRecord.h"
#include "state/MailUnit.h"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

/// The mailbox of the last mail-list reply; the reply is a bare array read under the key
/// "mailList". The index by mail is not part of the JSON form.
class MailList {
public:
    std::vector<MailUnit> mailList;
    /// Each mail's place in mailList by its idx; absent until built.
    std::optional<std::map<int, std::size_t>> dictionaryList;

    /// Makes a new index of every mail of mailList by its idx, in list order. A list is expected
    /// to hold each idx once; of two mails with one idx the first is kept.
    void IndexingData();
    /// The mail with that idx, or nullptr; builds the index on first use. The pointer is valid
    /// until mailList changes.
    const MailUnit* Getmail(int mailIndex);
};
ZUG_JSON_DECLARE(MailList)
