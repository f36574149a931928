/*
 * Edits a single line of text from the frame's input and mirrors it into a text component with a
 * blinking caret. A click takes the focus, after which Update() appends filtered typing, handles
 * Backspace and passes changes through SetText(), which applies the limit and notifies. Focus is
 * recorded both here and in EventSystem, so gaining or losing it updates both.
 */
#include "platform/media/ui/InputField.h"

#include <cctype>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/media/ui/EventSystem.h"
#include "platform/media/ui/Text.h"

namespace platform {

std::string InputField::Filter(const std::string& in) const {
    std::string out;
    for (char c : in) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32) continue;
        // A minus sign passes only as the first character of an empty field: "-5" is kept whole
        // there, but typed after "12" it adds only the 5.
        if (contentType == ContentType::IntegerNumber && !(std::isdigit(u) || (c == '-' && out.empty() && text_.empty())))
            continue;
        if (contentType == ContentType::Alphanumeric && !(std::isalnum(u) || u >= 0x80)) continue;
        out += c;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = t;
    if (characterLimit > 0) {
        // Cut at a character boundary.
        size_t count = 0, i = 0;
        // Counts the bytes that start a UTF-8 character, so a limit of 3 cuts the five bytes of
        // "añbc" after four, leaving "añb".
        for (; i < text_.size(); ++i) {
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                if (count == static_cast<size_t>(characterLimit)) break;
                ++count;
            }
        }
        text_.resize(i);
    }
    Refresh();
}

void InputField::SetText(const std::string& t) {
    std::string before = text_;
    SetTextWithoutNotify(t);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Selecting first ends the edit of a previously focused field, whose hook call to stop text
    // input must come before this one's start.
    EventSystem::SetSelected(this);
    focused_ = true;
    caretTime_ = 0.f;
    if (textInputHook) textInputHook(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before SetSelected(), whose OnDeselect() re-enters this method; the early return
    // then keeps onEndEdit to one call.
    focused_ = false;
    if (EventSystem::selected() == this) EventSystem::SetSelected(nullptr);
    if (textInputHook) textInputHook(false);
    Refresh();
    onEndEdit.Invoke(text_);
}

bool InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
    return true;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) {
        focused_ = false;
        if (EventSystem::selected() == this) EventSystem::SetSelected(nullptr);
        if (textInputHook) textInputHook(false);
    }
}

void InputField::Update() {
    if (!focused_) return;
    caretTime_ += Time::unscaledDeltaTime();
    std::string t = text_;
    if (!Input::inputString().empty()) t += Filter(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
        size_t i = t.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
        t.resize(i);
    }
    if (t != text_) SetText(t);
    else Refresh();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::Refresh() {
    if (textComponent) {
        // The caret shows for half a second and hides for the next: at 0.7 s the cast gives 1,
        // which is odd.
        bool caret = focused_ && static_cast<int>(caretTime_ * 2.f) % 2 == 0;
        textComponent->text = text_ + (caret ? "|" : "");
        textComponent->richText = false;
    }
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace platform
