#pragma once

#include "ui_TPrintPreviewForm.h"

#include <QDialog>

#include <string>

// The print preview of the postal order letter: the letter read-only in RichEdit1, Print
// sends it to the default printer and closes the window, Cancel (or Esc) closes it.
// It knows nothing of orders; it prints whatever rich text it holds.
class TPrintPreviewForm : public QDialog, public Ui::TPrintPreviewForm {
    Q_OBJECT

public:
    explicit TPrintPreviewForm(QWidget* parent = nullptr);

    // The captions of a German product; the print job keeps its title.
    void SetGermanCaptions();

    // Reads a rich-text letter into RichEdit1; raises Exception "Cannot open file <name>".
    void LoadLetter(const std::string& fileName);

    void Button1Click();
    void Button2Click();

    // Palette displays (8 bits or fewer) show the system's face colour instead of the blue.
    void ApplyColourDepth(int bitsPerPixel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrintLetter();

    bool German = false;
    // Distances of the buttons to the right and bottom edges, kept when the window resizes.
    QSize Button1Anchor;
    QSize Button2Anchor;
    int RichEdit1Margin = 0;
};
