/*
 * Drives a numbered day cell that can look received or not and can be framed as today. Reflect
 * names the child widgets by path, Init links them and remembers the background's starting sprite,
 * and the two look methods switch sprites, visibility and the day number. Init must run before
 * SetReceivedLook, which puts that remembered sprite back.
 */
#include "events/AttendDayCell.h"

#include <string>

#include "engine/core/Reflection.h"

ENGINE_REGISTER_BASE_COMPONENT(AttendDayCell);

void AttendDayCell::Reflect(engine::TypeBuilder<AttendDayCell>& builder) {
    builder.Child("_bgImage", &AttendDayCell::_bgImage, "Bg")
        .Child("_bgBtn", &AttendDayCell::_bgBtn, "Bg")
        .Child("_itemIcon", &AttendDayCell::_itemIcon, "Icon")
        .Child("_dayText", &AttendDayCell::_dayText, "DayText")
        .Child("_countText", &AttendDayCell::_countText, "CountText")
        .Child("_bubbleText", &AttendDayCell::_bubbleText, "Bubble/Text")
        .Child("_stampObj", &AttendDayCell::_stampObj, "Stamp")
        .Child("_todayFrame", &AttendDayCell::_todayFrame, "TodayFrame")
        .Field("_grayBgSpr", &AttendDayCell::_grayBgSpr);
}

void AttendDayCell::Init() {
    // Running again after SetReceivedLook(true) would remember the grey sprite as the normal one.
    if (_inited)
        return;
    _inited = true;
    // Linking comes first because the sprite is read through _bgImage.
    engine::LinkChildren(*this);
    if (_bgImage)
        _normalBgSpr = _bgImage->sprite;
}

void AttendDayCell::SetReceivedLook(bool isReceived) {
    if (_stampObj)
        _stampObj->SetActive(isReceived);
    if (_bgImage) {
        _bgImage->sprite = isReceived ? _grayBgSpr : _normalBgSpr;
        _bgImage->material = nullptr;
    }
    if (_itemIcon) {
        _itemIcon->GetGameObject()->SetActive(!isReceived);
        _itemIcon->material = nullptr;
    }
    if (_countText)
        _countText->GetGameObject()->SetActive(!isReceived);
}

void AttendDayCell::SetDayLook(int day, int today) {
    if (_todayFrame)
        _todayFrame->SetActive(day == today);
    if (_dayText)
        _dayText->text = std::to_string(day);
}
