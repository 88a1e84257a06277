#pragma once

#include "OrderActs.h"
#include "OrderBook.h"

#include <string>
#include <vector>

// Which wire-transfer orders the customer is reminded of: paid nothing or too little so many
// days after the letter's date (the day the book took it in, for a letter without one), not
// shipped; the second reminder only after the first and as many days after it as lie between
// the two. Each level is sent at most once.

struct TReminderDays {
    int First = 14;
    int Second = 28;
};

enum class TReminderLevel { First, Second };

// The act that records a reminder of the level.
TActKind ReminderAct(TReminderLevel level);

struct TDueReminder {
    long long Id = 0;
    TReminderLevel Level = TReminderLevel::First;
    TOrderRecord Order;
    // What is still to be paid, in euro cents.
    long long OpenCents = 0;
    // The day the reminder counts from.
    std::string LetterDay;
};

// The reminders due today, in the book's order of orders.
std::vector<TDueReminder> DueReminders(TOrderBook& book, const std::string& today, TReminderDays days);
