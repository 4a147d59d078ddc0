/*
 * Shows one reward row and remembers the texts its layout came with. Awake saves them after
 * linking the labels, and ResetTexts writes them back, so a part that a new table does not mention
 * returns to the layout's text instead of keeping the last table's.
 */
#include "guild/GuildRewardItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(GuildRewardItem);

void GuildRewardItem::Reflect(engine::TypeBuilder<GuildRewardItem>& builder) {
    builder.Child("_rankTxt", &GuildRewardItem::_rankTxt, "Rank")
        .Child("_gemTxt", &GuildRewardItem::_gemTxt, "GemText")
        .Child("_goldTxt", &GuildRewardItem::_goldTxt, "GoldText");
}

void GuildRewardItem::Awake() {
    engine::LinkChildren(*this);
    // Must follow LinkChildren, which finds the labels, and come before the first setter call,
    // which would overwrite the layout's text.
    layoutRank_ = _rankTxt ? _rankTxt->text : "";
    layoutGem_ = _gemTxt ? _gemTxt->text : "";
    layoutGold_ = _goldTxt ? _goldTxt->text : "";
}

void GuildRewardItem::SetGuildRate(const std::string& text) {
    if (_rankTxt)
        _rankTxt->text = text;
}

void GuildRewardItem::SetGemText(const std::string& text) {
    if (_gemTxt)
        _gemTxt->text = text;
}

void GuildRewardItem::SetGoldText(const std::string& text) {
    if (_goldTxt)
        _goldTxt->text = text;
}

void GuildRewardItem::ResetTexts() {
    SetGuildRate(layoutRank_);
    SetGemText(layoutGem_);
    SetGoldText(layoutGold_);
}
