#include "PostShipping.h"

#include "OrderDelivery.h"
#include "AddressFit.h"
#include "CommandLine.h"
#include "MailEncoding.h"
#include "OutboxFile.h"
#include "ParcelSheets.h"
#include "PathText.h"
#include "PostLetterTemplate.h"
#include "PrintedSheets.h"
#include "RegistrationLetters.h"

#include <QDateTime>

#include <filesystem>

TPostShipping::TPostShipping(std::string outbox, std::time_t now) : Outbox(std::move(outbox)), Now(now)
{
}

TPostShipping::~TPostShipping() = default;

std::string TPostShipping::TemplateProblem(const TOrderRecord& order)
{
    if (OrderDelivery(order).Post == TPost::None)
        return "";
    const std::string path = PostLetterTemplatePath(order);
    if (Templates.contains(path))
        return "";
    std::string error;
    std::string text = ReadPostLetterTemplate(path, error);
    if (error.empty())
        Templates.emplace(path, std::move(text));
    return error;
}

std::string TPostShipping::AddressProblem(const TOrderRecord& order)
{
    if (OrderDelivery(order).Post == TPost::None)
        return "";
    std::string problem;
    WindowAddressLines(Measure(), order, problem);
    if (problem.empty() && OrderDelivery(order).Post == TPost::Parcel)
        LabelAddressLines(Measure(), order, problem);
    return problem;
}

void TPostShipping::Add(long long id, const std::string& name, const TOrderRecord& order,
                        const std::string& code)
{
    if (OrderDelivery(order).Post != TPost::None)
        Orders.push_back({id, name, order, code});
}

bool TPostShipping::Write(std::ostream& out, std::ostream& err)
{
    if (Orders.empty())
        return true;
    std::vector<TLetterToPrint> letters;
    std::vector<const TPostedOrder*> parcels;
    for (const TPostedOrder& order : Orders) {
        letters.push_back({&order, Templates.at(PostLetterTemplatePath(order.Order))});
        if (OrderDelivery(order.Order).Post == TPost::Parcel)
            parcels.push_back(&order);
    }
    std::string error;
    std::string pdf = RegistrationLettersPdf(letters, Now, error);
    if (!WritePdf("letters", std::to_string(letters.size()) + " letter(s) to print", pdf, error, out, err))
        return false;
    if (parcels.empty())
        return true;
    const std::string count = std::to_string(parcels.size());
    pdf = PackingListPdf(parcels, Now, error);
    if (!WritePdf("packing-list", "the packing list of " + count + " parcel(s)", pdf, error, out, err))
        return false;
    pdf = AddressLabelsPdf(parcels, error);
    return WritePdf("labels", count + " address label(s)", pdf, error, out, err);
}

TPrintedSheets& TPostShipping::Measure()
{
    if (!Measuring)
        Measuring = std::make_unique<TPrintedSheets>(QStringLiteral("Measure"));
    return *Measuring;
}

std::string TPostShipping::RunFile(const std::string& kind) const
{
    const std::string stamp =
        QDateTime::fromSecsSinceEpoch(Now).toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
    std::string path = Outbox + "/" + kind + "-" + stamp + ".pdf";
    std::error_code error;
    for (int second = 2; std::filesystem::exists(std::filesystem::symlink_status(path, error)); ++second)
        path = Outbox + "/" + kind + "-" + stamp + "-" + std::to_string(second) + ".pdf";
    return path;
}

bool TPostShipping::WritePdf(const std::string& kind, const std::string& what, const std::string& pdf,
                             const std::string& error, std::ostream& out, std::ostream& err)
{
    const std::string path = RunFile(kind);
    std::string problem =
        pdf.empty() ? path + " cannot be made: " + error : WriteOutboxFile(Outbox, path, pdf);
    if (problem.empty()) {
        out << ReadablePath(path) << ": " << what << "\n";
        return true;
    }
    std::string orders;
    for (const TPostedOrder& order : Orders)
        orders += (orders.empty() ? "" : ", ") + std::to_string(order.Id) + " " + order.Name;
    err << MessagePrefix() << ReadablePath(problem)
        << "; the post of these shipped orders is not ready: " << orders << "; --again ships them again\n";
    return false;
}
