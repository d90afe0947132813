#include "forms/Form.h"

#include "forms/FormReader.h"

namespace forms {

void TForm::SetClientWidth(int Value) {
    FClientWidth = Value;
    ApplyBounds();
}

void TForm::SetClientHeight(int Value) {
    FClientHeight = Value;
    ApplyBounds();
}

void TForm::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    ApplyWindowFlags();
    ApplyBounds();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
    FBorderIcons = Value;
    ApplyWindowFlags();
}

TNotifyEvent TForm::FindMethod(std::string_view Name) const {
    auto It = FMethods.find(Name);
    return It == FMethods.end() ? TNotifyEvent() : It->second;
}

bool TForm::BindField(std::string_view Name, TComponent& Component) {
    auto It = FFields.find(Name);
    return It != FFields.end() && It->second.Bind(Component);
}

std::vector<std::string> TForm::UnboundFields() const {
    std::vector<std::string> Names;
    for (const auto& [Name, Field] : FFields)
        if (!Field.Bound())
            Names.push_back(Name);
    return Names;
}

void TForm::ReadLayout(std::string_view SourceName, std::string_view Text) {
    ReadForm(*this, SourceName, Text);
}

} // namespace forms
