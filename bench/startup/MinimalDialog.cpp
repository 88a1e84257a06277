// The smallest Qt dialog program: the yardstick for the wizard's start-up.
#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(447, 333);
    dialog.exec();
    return 0;
}
