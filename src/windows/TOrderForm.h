#pragma once

#include "ui_TOrderForm.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <string>

// The wizard window: fourteen page containers stacked in one place above a row of buttons.
// The controls are public members, named as in the stored layout, for the wizard to drive.
// The stored layout holds no captions: the wizard gives every control its edition's text
// before the window is first shown.
class TOrderForm : public QDialog, public Ui::TOrderForm {
    Q_OBJECT

public:
    static constexpr int PageCount = 14;

    explicit TOrderForm(QWidget* parent = nullptr);

    // The container of each page, by page number.
    std::array<QWidget*, PageCount> PageContainers() const;

    void Button3Click();

    // Cancel, Esc and the close box all end here; the window stays open when MayClose says no.
    void reject() override;
    std::function<bool()> MayClose;

    // Palette displays (8 bits or fewer) cannot show the blues: the window falls back to the
    // system's face colour with black text.
    void ApplyColourDepth(int bitsPerPixel);

    // A read-only memo's text (as SetMemoText takes it), laid out only once the memo's page is
    // shown: laying out the texts of pages the customer has not opened was most of the window's
    // start-up. A later text for the same memo replaces one still waiting.
    void SetMemoTextWhenShown(QPlainTextEdit* memo, const std::string& text);
    // Gives the memos of the page now shown the texts waiting for them.
    void ShowWaitingMemoTexts();
    // Shows the read-only memos of the page now shown from their first line: one the customer
    // scrolled on an earlier visit would else come back with its first line out of sight.
    void ScrollInfoMemosToTop();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    std::map<QPlainTextEdit*, std::string> m_waitingMemoTexts;
};
