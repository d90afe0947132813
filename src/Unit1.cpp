#include "Unit1.h"

#include "ProgressBarDisplay.h"
#include "unpack/UnpackArchive.h"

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

// The layer's texts are UTF-8 on every backend (the Windows one hands them to the wide API), so
// the Russian texts below show as Cyrillic whatever the system's code page, provided the
// compiler stores them as UTF-8.
static_assert(sizeof("Ж") == 3, "string literals must be compiled as UTF-8");

// Catches nothing: a failure goes to the application's error box, and the path and the bar keep
// what the run got to.
void TForm1::Button1Click(forms::TObject*) {
    OpenDialog1->SetFilter("Архивы *.snf|*.snf");
    OpenDialog1->SetTitle("Выбор файла...");
    if (!OpenDialog1->Execute())
        return;
    Edit1->SetText(OpenDialog1->FileName());
    TProgressBarDisplay Progress(*ProgressBar1);
    unpack::UnpackArchive(OpenDialog1->FileName(), Progress);
}
