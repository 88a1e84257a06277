#pragma once

#include "OrderCodeReading.h"
#include "PostedOrder.h"

#include <ctime>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TPrintedSheets;

// What a ship run gives the orders that asked for the post: delivery "postal" a registration
// letter, "cd" the letter and a parcel with the CD. The run's letters go into one PDF in the
// outbox, ready to print; with CD orders, a packing list and a sheet of address labels as
// well. Such an order gets its e-mail too when it has an address, and is shipped by letter
// alone when it has none.
class TPostShipping {
public:
    TPostShipping(std::string outbox, std::time_t now);
    TPostShipping(const TPostShipping&) = delete;
    TPostShipping& operator=(const TPostShipping&) = delete;
    ~TPostShipping();

    // Why the order's letter template cannot make a letter, one line naming it; empty when it
    // can, and for an order by e-mail. Each template is read once a run.
    std::string TemplateProblem(const TOrderRecord& order);

    // Why the order cannot be posted (an address that does not fit the envelope's window or a
    // label); empty when it can, and for an order by e-mail.
    std::string AddressProblem(const TOrderRecord& order);

    // Keeps the shipped order's letter, and its parcel, for the run's PDFs; an order by e-mail
    // is passed over.
    void Add(long long id, const std::string& name, const TOrderRecord& order, const std::string& code);

    // Writes the run's PDFs to the outbox, readable by the owner alone, a line for each on out;
    // false after a line on err naming the file that could not be written and the orders
    // whose letters are missing.
    bool Write(std::ostream& out, std::ostream& err);

private:
    TPrintedSheets& Measure();
    // The outbox's file of that kind for this run, one no earlier run made.
    std::string RunFile(const std::string& kind) const;
    bool WritePdf(const std::string& kind, const std::string& what, const std::string& pdf,
                  const std::string& error, std::ostream& out, std::ostream& err);

    std::string Outbox;
    std::time_t Now;
    // By path.
    std::map<std::string, std::string> Templates;
    std::vector<TPostedOrder> Orders;
    std::unique_ptr<TPrintedSheets> Measuring;
};
