// The mail family: the mailbox, its count and the receipt of an attachment. Each attachment is
// credited once, by the server, when its mail is received; receive-all is the same receipt mail
// by mail. A gacha box is pulled when the client asks for its pull: the receipt books it in the
// ledger, which that pull consumes.
#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "state/GameNetwork.h"
#include "state/MailRequests.h"
#include "state/MailUnit.h"

namespace mail_rules {

// The attachment kind whose box the client pulls itself.
constexpr int kGachaBoxAttachment = 6;

ServerReply ListMail(RuleCall& call) {
    std::vector<std::string> out;
    for (const auto& row : call.db.Query(
             "SELECT idx, usn, mail_type, message, expire_date, attach_type, item_code, "
             "item_count FROM mail WHERE usn = ? AND received = 0 AND expire_date > ? ORDER BY idx",
             {call.usn, call.now})) {
        MailUnit mail;
        mail.idx = Int(row[0]);
        mail.receive_user_id = Int(row[1]);
        mail.mail_type = Int(row[2]);
        mail.message = ServerDatabase::Text(row[3]);
        mail.expire_date = DateText(ServerDatabase::Integer(row[4]));
        mail.attach_type = Int(row[5]);
        mail.item_code = Int(row[6]);
        mail.item_count = Int(row[7]);
        out.push_back(platform::RecordToJson(mail));
    }
    return Ok(BareArray(out));
}

ServerReply MailCount(RuleCall& call) {
    GameNetwork::MailCount count;
    count.mailCount = static_cast<int>(
        call.db
            .QueryInteger(
                "SELECT COUNT(*) FROM mail WHERE usn = ? AND received = 0 AND expire_date > ?",
                {call.usn, call.now})
            .value_or(0));
    return Ok(platform::RecordToJson(count));
}

ServerReply Receive(RuleCall& call) {
    const std::int64_t idx = call.numbers.at(0);
    const auto rows = call.db.Query(
        "SELECT attach_type, item_code, item_count FROM mail WHERE idx = ? AND usn = ? AND "
        "received = 0 AND expire_date > ?",
        {idx, call.usn, call.now});
    if (rows.empty()) {
        return Ok("0");
    }
    call.db.Query("UPDATE mail SET received = 1 WHERE idx = ?", {idx});
    const std::int64_t kind = ServerDatabase::Integer(rows[0][0]);
    const std::int64_t code = ServerDatabase::Integer(rows[0][1]);
    const std::int64_t count = ServerDatabase::Integer(rows[0][2]);
    if (kind == 0 || count <= 0) {
        return Ok("1");
    }
    if (kind == kGachaBoxAttachment) {
        for (std::int64_t n = 0; n < count; ++n) {
            call.AddLedger(call.usn, "gacha", code, 1);
        }
        return Ok("1");
    }
    // An attachment whose item the table lacks is received with nothing to credit (the client
    // lists no such mail).
    call.Grant(call.usn, static_cast<int>(code), count, "mail");
    return Ok("1");
}

}  // namespace mail_rules

void AddMailRules(RuleTable& table) {
    using namespace mail_rules;
    using R = RuleAccess;
    table.insert(table.end(),
                 {
                     {&MailRequests::RequestGetMailList::declaration, &ListMail, R::Read, 0},
                     {&MailRequests::RequestGetMailCount::declaration, &MailCount, R::Read, 0},
                     {&MailRequests::RequestReceiveMail::declaration, &Receive, R::Write, 1},
                 });
}
