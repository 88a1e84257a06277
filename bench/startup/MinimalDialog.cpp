// The smallest Qt dialog program: the yardstick for the wizard's start-up. With "--text" it
// also shows one label, and so pays once for the font database, as every window that shows
// text does; the empty dialog never loads a font.
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(447, 333);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel("Belmoth", &dialog);
    dialog.exec();
    return 0;
}
