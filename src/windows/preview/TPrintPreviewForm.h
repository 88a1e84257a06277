#pragma once

#include "ui_TPrintPreviewForm.h"

#include <QDialog>

#include <functional>
#include <string>

// The print preview of the postal order letter: the letter read-only in RichEdit1, Print
// sends it to the default printer and closes the window, Save as PDF writes it on the paper of
// the customer's country into a file the customer chooses and closes it, Cancel (or Esc) closes
// it. Print waits for the print server at most ten seconds in all, the window repainting
// meanwhile; Save as PDF does not ask the print server at all.
// It knows nothing of orders; it prints whatever rich text it holds.
// The stored layout makes every button an auto-default button, so Enter presses the focused
// button and anywhere else the default button, Print; the buttons come first in it, so the
// window opens with the focus on Print.
class TPrintPreviewForm : public QDialog, public Ui::TPrintPreviewForm {
    Q_OBJECT

public:
    // Asks where to save: parent, dialog caption, proposed path, file type filter; returns the
    // chosen path, empty when the customer cancels.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                                  const QString& proposedPath, const QString& filter)>;

    explicit TPrintPreviewForm(QWidget* parent = nullptr);

    // The captions of a German product; the print job keeps its title.
    void SetGermanCaptions();

    // Reads a rich-text letter into RichEdit1; raises Exception "Cannot open file <name>".
    void LoadLetter(const std::string& fileName);

    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Palette displays (8 bits or fewer) show the system's face colour instead of the blue.
    void ApplyColourDepth(int bitsPerPixel);

    // Replaces the standard save dialog.
    void SetSaveFileChooser(SaveFileChooser chooser);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrintLetter();
    void SaveLetterAsPdf(const QString& fileName);
    QString ProposedPdfPath() const;

    bool German = false;
    SaveFileChooser ChooseSaveFile;
    // Distances of the buttons to the right and bottom edges, kept when the window resizes.
    QSize Button1Anchor;
    QSize Button2Anchor;
    QSize Button3Anchor;
    int RichEdit1Margin = 0;
};
