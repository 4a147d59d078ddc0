/*
 * Chooses the notice text by language and hides the banner through one restartable timer.
 * SetNotice does not activate the object itself.
 */
#include "common_ui/UrgentNotice.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(UrgentNotice);

void UrgentNotice::Reflect(engine::TypeBuilder<UrgentNotice>& builder) {
    builder.Child("_text", &UrgentNotice::_text, "Bg/Text");
}

void UrgentNotice::Awake() {
    engine::LinkChildren(*this);
}

void UrgentNotice::SetNotice(const UrgentNoticeData& data) {
    std::string code;
    if (const auto& settings = GameData::mySettingData) {
        code = settings->GetLanguageStr().value_or("");
    }
    // With no language code the device decides: a Korean device gives "kr", while any other leaves
    // the code empty, which selects the English text below.
    if (code.empty()) {
        code =
            engine::Application::GetSystemLanguage() == engine::SystemLanguage::Korean ? "kr" : "";
    }
    if (_text)
        _text->text = code == "kr" ? data.notice_text_kr : data.notice_text_en;
    // One timer for the banner: a newer notice restarts it.
    StopCoroutine(timer_);
    // The handle is kept for the next call to stop: notices at 0 and 6 seconds hide the banner at
    // 16, not 10.
    timer_ = StartCoroutine("ExitRoutine", ExitRoutine());
}

engine::Routine UrgentNotice::ExitRoutine() {
    co_await engine::WaitForSeconds(kShowSeconds);
    GetGameObject()->SetActive(false);
}
