#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/inbox1.h"
#include "windows/inbox2.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    Form1 form1;
    InBox1 inBox1(form1);
    InBox2 inBox2(form1);
    inBox1.setPolarWindow(&inBox2);
    form1.setInputWindows(&inBox1, &inBox2);
    form1.show();
    return app.exec();
}
