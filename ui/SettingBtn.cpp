/*
 * Mirrors a switch's label and knob across the centre of its track and recolours the track;
 * SetStatus runs Setup first, so the offsets come from the layout as it stands.
 */
#include "ui/SettingBtn.h"

#include <cmath>

#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"

using namespace platform;

namespace {
RectTransform* RectOf(Text* t) { return t ? t->rectTransform() : nullptr; }
}  // namespace

void SettingBtn::Setup() {
    if (RectTransform* label = RectOf(statusTxt.get())) initStatusPos = label->anchoredPosition;
    if (onOffGO) initOnOffGOPos = onOffGO->anchoredPosition;
}

void SettingBtn::SetStatus(bool on) {
    Setup();
    isOn_ = on;
    const float side = on ? 1.f : -1.f;
    if (Text* label = statusTxt.get()) {
        label->text = on ? ON_TEXT : OFF_TEXT;
        // With the label at -55 and the knob at 70, off moves them to 55 and -70.
        label->rectTransform()->anchoredPosition = {-side * std::abs(initStatusPos.x), initStatusPos.y};
    }
    if (onOffGO) onOffGO->anchoredPosition = {side * std::abs(initOnOffGOPos.x), initOnOffGOPos.y};
    if (track) track->color = on ? onColor : offColor;
}
