// A push button: Enter or Space while it has the focus, or a mouse click, fires OnClick.
#pragma once

#include "forms/NativeButton.h"
#include "forms/WinControl.h"

namespace forms {

class TButton : public TWinControl, private INativeButtonListener {
public:
    TButton();
    std::string_view ClassName() const override { return "TButton"; }

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

    // Calls OnClick as a user's click would, but lets exceptions through to the caller.
    void Click();

protected:
    void ApplyCaption() override;

private:
    // A user's click: the one place it reaches our handlers.
    void NativeClick() override;

    TNotifyEvent FOnClick;
};

} // namespace forms
