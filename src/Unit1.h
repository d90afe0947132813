// The main window: the button that starts an unpack, the path it works on, and its progress.
#pragma once

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/OpenDialog.h"
#include "forms/ProgressBar.h"

class TForm1 : public forms::TForm {
public:
    // Built from the stored layout in Unit1.form, which names the fields and handler below.
    TForm1();

    std::string_view ClassName() const override { return "TForm1"; }

    forms::TGroupBox* GroupBox1;
    forms::TEdit* Edit1;
    forms::TButton* Button1;
    forms::TProgressBar* ProgressBar1;
    forms::TLabel* Label1;
    forms::TOpenDialog* OpenDialog1;

    void Button1Click(forms::TObject* Sender);
};

extern TForm1* Form1;
