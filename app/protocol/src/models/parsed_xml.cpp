#include "protocol/src/models/parsed_xml.h"

#include "protocol/src/utils/date_text.h"

#include <QTime>

#include <limits>

namespace {

// Floor division, so that negative months carry into earlier years.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

QDateTime ParsedXML::creationDateOf(int year, int month, int day) {
    const qint64 months = qint64(year) * 12 + (qint64(month) - 1);
    const qint64 carriedYear = floorDiv(months, 12);
    const int carriedMonth = int(months - carriedYear * 12) + 1;
    // Carried past any year a QDate can have: no date, never one wrapped round.
    if (carriedYear < std::numeric_limits<int>::min() ||
        carriedYear > std::numeric_limits<int>::max())
        return {};
    const QDate firstOfMonth = dateFromAstronomicalYear(int(carriedYear), carriedMonth, 1);
    return QDateTime(firstOfMonth.addDays(qint64(day) - 1), QTime(0, 0), Qt::LocalTime);
}

QString ParsedXML::toString() const {
    return QStringLiteral("ParsedXML{creationDate: ") + dateTimeText(creationDate) +
           QStringLiteral(", centrales: ") + centrales + u'}';
}
