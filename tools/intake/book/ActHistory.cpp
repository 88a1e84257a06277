#include "ActHistory.h"

#include "Cents.h"
#include "JoinedText.h"

namespace {

std::string ActText(const TAct& act)
{
    std::string text = act.Done + " " + std::string(ActKindName(act.Kind));
    if (!act.Field.empty())
        text += " " + act.Field;
    if (!act.Value.empty())
        text += " \"" + act.Value + "\"";
    if (act.Cents)
        text += " " + CentsText(*act.Cents);
    if (!act.Reason.empty())
        text += ": " + act.Reason;
    return text;
}

} // namespace

std::string ActHistory(const std::vector<TAct>& acts)
{
    std::vector<std::string> texts;
    for (const TAct& act : acts)
        texts.push_back(ActText(act));
    return Joined(texts, "; ");
}
