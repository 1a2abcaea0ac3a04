#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Astronomical year numbering (year 0 exists, 1 BC is 0), which date
// arithmetic on day/month/year parts assumes; QDate has no year 0. The
// lowest int year has no QDate and gives an invalid one.
int astronomicalYear(QDate date);
QDate dateFromAstronomicalYear(int year, int month, int day);

// "2024-03-05 00:00:00.000"; years outside 0 … 9999 as "-0002" or "+010000",
// a UTC value ends in "Z". An invalid value gives the empty text.
QString dateTimeText(const QDateTime &dateTime);
