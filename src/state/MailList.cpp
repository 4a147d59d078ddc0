/*
 * Defines the JSON form of the mailbox and finds mails by idx through an index that Getmail builds
 * on first use.
 */
#include "state/MailList.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(MailList, mailList)

void MailList::IndexingData() {
    dictionaryList.emplace();
    for (std::size_t i = 0; i < mailList.size(); ++i) {
        dictionaryList->emplace(mailList[i].idx, i);
    }
}

const MailUnit* MailList::Getmail(int mailIndex) {
    if (!dictionaryList) {
        IndexingData();
    }
    const auto it = dictionaryList->find(mailIndex);
    // The index does not follow changes to mailList, so a stored place may lie past the end of a
    // shortened list.
    if (it == dictionaryList->end() || it->second >= mailList.size()) {
        return nullptr;
    }
    return &mailList[it->second];
}
