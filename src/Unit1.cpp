#include "Unit1.h"

// The stored layout, embedded at build time.
extern const std::string_view Unit1_form;

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    Publish("GroupBox1", GroupBox1);
    Publish("Edit1", Edit1);
    Publish("Button1", Button1);
    Publish("ProgressBar1", ProgressBar1);
    Publish("Label1", Label1);
    Publish("OpenDialog1", OpenDialog1);
    Publish("Button1Click", &TForm1::Button1Click);
    ReadLayout("Unit1.form", Unit1_form);
}

void TForm1::Button1Click(forms::TObject*) {}
