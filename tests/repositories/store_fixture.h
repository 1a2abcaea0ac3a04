/*
 * StoreFixture owns a QTemporaryDir and a Store. open() initialises the Store in that directory
 * and fills the public boxes from openBoxes. close() awaits close() on each box that is open,
 * clears boxes and drops the Store. reopen() runs close and then open on the same directory, so
 * whatever reached the files survives into the new boxes.
 */
#pragma once

// The application's seven boxes in a temporary directory, opened as the
// composition step opens them. Reopen to see what reached the files.

#include "persistence/store.h"
#include "repositories/boxes.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class StoreFixture {
public:
    StoreFixture() { open(); }
    ~StoreFixture() { close(); }

    void open() {
        m_store = std::make_unique<Store>();
        m_store->init(m_dir.path());
        boxes = openBoxes(*m_store);
    }

    void close() {
        for (const auto &box :
             {boxes.cloudAccount, boxes.location, boxes.preferences, boxes.buildNo, boxes.pincodes,
              boxes.statusMessages, boxes.cardIcon}) {
            if (box && box->isOpen())
                testsupport::waitForTask(box->close());
        }
        // Clearing boxes drops the fixture's box references while the Store still exists.
        boxes = Boxes();
        m_store.reset();
    }

    void reopen() {
        close();
        open();
    }

    QString path(const QString &file) const { return m_dir.filePath(file); }

    QByteArray fileBytes(const QString &file) const {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Boxes boxes;

private:
    // Declared before m_store, so the directory is destroyed after the Store.
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
};
