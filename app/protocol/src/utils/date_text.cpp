/*
 * Converts between QDate's year numbering, which has no year 0, and astronomical numbering, and
 * formats a QDateTime as text with fixed-width fields built on the astronomical year.
 */
#include "protocol/src/utils/date_text.h"

#include <cstdlib>
#include <limits>

int astronomicalYear(QDate date) {
    const int year = date.year();
    // QDate's -1 (1 BC) becomes 0 and -2 becomes -1; positive years pass through unchanged.
    return year < 0 ? year + 1 : year;
}

QDate dateFromAstronomicalYear(int year, int month, int day) {
    if (year <= 0) {
        // The lowest year has no counterpart in QDate's numbering.
        if (year == std::numeric_limits<int>::min())
            return {};
        // Astronomical 0 goes back to QDate -1. Decrementing int's minimum would overflow, which
        // is why that year was refused above.
        --year;
    }
    return QDate(year, month, day);
}

namespace {

QString yearText(int year) {
    // Widened to qint64 so that the magnitude of int's minimum fits.
    const qint64 magnitude = std::llabs(qint64(year));
    if (year >= -9999 && year <= 9999) {
        const QString digits = QStringLiteral("%1").arg(magnitude, 4, 10, QLatin1Char('0'));
        return year < 0 ? u'-' + digits : digits;
    }
    // Outside four digits a sign is always written and at least six digits: 10000 gives "+010000"
    // and -10000 gives "-010000".
    return (year < 0 ? u'-' : u'+') + QStringLiteral("%1").arg(magnitude, 6, 10, QLatin1Char('0'));
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString dateTimeText(const QDateTime &dateTime) {
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    QString text = yearText(astronomicalYear(date)) + u'-' + twoDigits(date.month()) + u'-' +
                   twoDigits(date.day()) + u' ' + twoDigits(time.hour()) + u':' +
                   twoDigits(time.minute()) + u':' + twoDigits(time.second()) + u'.' +
                   QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
    // Only a UTC spec gets the mark; local and offset times carry no zone.
    if (dateTime.timeSpec() == Qt::UTC)
        text += u'Z';
    return text;
}
