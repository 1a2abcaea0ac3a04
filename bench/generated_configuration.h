/*
 * Generates a central-unit configuration as XML text and turns it into the byte form served as the
 * ".gui" file. xml() fills pages of up to 25 items until the function count is reached. Each
 * item's kind comes from a twelve-step cycle, and the section entries for kinds that have one are
 * collected alongside. The pages and sections are then joined under one GUI root with fixed room
 * sections, one group and four audio sources. guiFile() works only on the text it is given.
 */
#pragma once

// A generated configuration for the benchmarks, as the central unit serves
// it: the document and its ".gui" bytes.

#include <QByteArray>
#include <QString>

namespace generatedconfiguration {

// A house-like mix: lights, motors, sensors, audio and ventilation on pages
// of 25 items, every motor, sensor, audio zone and fan with its section
// entry, and a camera entry on every fifth page.
inline QString xml(int functionCount) {
    constexpr int itemsPerPage = 25;
    QString pages;
    QString motors;
    QString sensors;
    QString audioZones;
    QString ventilation;
    QString cameras;
    int functions = 0;
    // Pages are added until the count is reached, so the last page may hold fewer than 25 items.
    for (int page = 0; functions < functionCount; ++page) {
        pages += QStringLiteral("<PAGE index=\"%1\" naam=\"Room %1\" roomsection=\"%2\" "
                                "src=\"room.png\" visible=\"true\"><ITEMS>")
                     .arg(page)
                     .arg(page % 3 + 1);
        QString urls;
        for (int i = 0; i < itemsPerPage && functions < functionCount; ++i, ++functions) {
            // cen cycles 1 to 4 and ld is the running count. Both are taken before a camera in
            // this slot raises the count.
            const int cen = functions % 4 + 1;
            const int ld = functions;
            static constexpr int kinds[] = {1, 2, 2, 6, 20, 1, 2, 31, 19, 217, 220, 10};
            static constexpr int icons[] = {1, 1, 1, 4, 5, 2, 1, 6, 2, 1, 1, 3};
            // The kind repeats every twelve functions and picks fnc and icon from the same
            // position. For example, count 3 gives kind 3 and fnc 6, so a MOTOR entry is added
            // too.
            const int kind = functions % 12;
            const int fnc = kinds[kind];
            // The first slot of pages 0, 5, 10 and so on gets a camera URL and a VIDEO_DOOR_PHONE
            // entry, and the camera counts as a function. On page 0 the count goes from 0 to 1, so
            // the item is named Function 1 but has ld 0. The total can end one above
            // functionCount.
            if (page % 5 == 0 && i == 0) {
                urls += QStringLiteral("<URL name=\"Camera %1\" fnc=\"1003\" ld=\"%1\" icon=\"7\" "
                                       "target=\"rtsp://127.0.0.31:8554/cam%1\" pwdprotect=\"0\"/>")
                            .arg(page);
                cameras +=
                    QStringLiteral("<VIDEO_DOOR_PHONE key=\"%1\" name=\"Camera %1\" "
                                   "url=\"rtsp://127.0.0.31:8554/cam%1\" username=\"viewer\" "
                                   "password=\"secret\" videocodec=\"2\" cloudport=\"-1\"/>")
                        .arg(page);
                ++functions;
            }
            pages += QStringLiteral("<ITEM name=\"Function %1\" cen=\"%2\" fnc=\"%3\" ld=\"%4\" "
                                    "icon=\"%5\" lvl=\"0\" opt=\"0\" pwdprotect=\"0\"/>")
                         .arg(functions)
                         .arg(cen)
                         .arg(fnc)
                         .arg(ld)
                         .arg(icons[kind]);
            // Only fnc 6, 20, 31 and 19 get a section entry, which carries the item's cen and ld.
            if (fnc == 6)
                motors +=
                    QStringLiteral("<MOTOR cen=\"%1\" ld=\"%2\" levelIndication=\"1\" "
                                   "upPosition=\"0\" downPosition=\"100\" zeroText=\"Open\" "
                                   "hundredText=\"Closed\" zeroArrow=\"1\" hundredArrow=\"2\"/>")
                        .arg(cen)
                        .arg(ld);
            else if (fnc == 20)
                sensors += QStringLiteral("<SENSORZONE cen=\"%1\" ld=\"%2\" type=\"1\" "
                                          "iscontrolled=\"true\" nomeasurement=\"false\" "
                                          "speedcount=\"3\" unit=\"&#176;C\" dec=\"1\" min=\"5\" "
                                          "max=\"30\" pulsperunit=\"0\" rtunitsperunit=\"0\" "
                                          "timebase=\"0\" showRealTime=\"false\" sign=\"0\"/>")
                               .arg(cen)
                               .arg(ld);
            else if (fnc == 31)
                audioZones += QStringLiteral("<AUDIOZONE cen=\"%1\" ld=\"%2\" source0=\"Radio\" "
                                             "source1=\"Streaming\" input0=\"Tuner\" "
                                             "input1=\"Streamer\" volumeset=\"true\"/>")
                                  .arg(cen)
                                  .arg(ld);
            else if (fnc == 19)
                ventilation += QStringLiteral("<VENTILATIONFUNCTION cen=\"%1\" ld=\"%2\" "
                                              "name=\"Fan %2\" speedmode=\"2\"/>")
                                   .arg(cen)
                                   .arg(ld);
        }
        // The URLS element is written for every page; it is empty on pages without a camera.
        pages += QStringLiteral("</ITEMS><URLS>") + urls + QStringLiteral("</URLS></PAGE>");
    }
    QString sources;
    // Four audio sources, each with presets 78 to 87, each preset named after its own number.
    for (int nr = 1; nr <= 4; ++nr) {
        sources += QStringLiteral("<AUDIOSOURCE nr=\"%1\"").arg(nr);
        for (int preset = 78; preset <= 87; ++preset)
            sources += QStringLiteral(" preset%1=\"Station %1\"").arg(preset);
        sources += QStringLiteral("/>");
    }
    // The sections follow PAGES in a fixed order; any of them may be empty.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<GUI name=\"Generated\" tarnelversion=\"4.2.1\" "
               "centrales=\"1,2,3,4\" password=\"0\" ShowError=\"false\" dag=\"14\" "
               "maand=\"3\" jaar=\"2024\">"
               "<ROOMSECTIONS><ROOMSECTION id=\"1\" name=\"Ground floor\" sortorder=\"1\"/>"
               "<ROOMSECTION id=\"2\" name=\"First floor\" sortorder=\"2\"/>"
               "<ROOMSECTION id=\"3\" name=\"Outside\" sortorder=\"3\"/></ROOMSECTIONS>"
               "<GROUPS><GROUP id=\"1\" name=\"Parents\" hash=\"cRDtpNCeBiql5KOQsKVyrA0sAiA=\"/>"
               "</GROUPS><PAGES>") +
           pages + QStringLiteral("</PAGES><MOTORS>") + motors +
           QStringLiteral("</MOTORS><SENSORSZONES>") + sensors +
           QStringLiteral("</SENSORSZONES><AUDIOSOURCES>") + sources +
           QStringLiteral("</AUDIOSOURCES><AUDIOZONES>") + audioZones +
           QStringLiteral("</AUDIOZONES><VENTILATIONFUNCTIONS>") + ventilation +
           QStringLiteral("</VENTILATIONFUNCTIONS><VIDEO_DOOR_PHONES>") + cameras +
           QStringLiteral("</VIDEO_DOOR_PHONES></GUI>\n");
}

// Writes the little-endian UTF-16 byte order mark, then each character low byte first, then
// inverts every byte, the mark included. The three zero bytes are appended after the inversion, so
// they stay zero.
inline QByteArray guiFile(const QString &xml) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar ch : xml) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    for (char &b : bytes)
        b = char(~uchar(b));
    return bytes + QByteArray(3, '\0');
}

} // namespace generatedconfiguration
