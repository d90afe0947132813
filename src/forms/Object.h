// The root of the layer's classes, and the event type that handlers are bound to.
#pragma once

#include <functional>
#include <string_view>

namespace forms {

class TObject {
public:
    virtual ~TObject() = default;

    // The name a stored layout uses for the class; the reader checks it against the layout.
    virtual std::string_view ClassName() const = 0;
};

// A handler such as Button1Click: the component that fired it is passed as Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace forms
