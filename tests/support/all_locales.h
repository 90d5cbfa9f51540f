// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QTest>

// One data row for every locale Qt knows, named by its index and name.
inline void AddAllLocaleRows()
{
    QTest::addColumn<QLocale>("locale");
    const QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(locales.size() > 500);
    int index = 0;
    for (const QLocale &locale : locales) {
        const QByteArray name = QByteArray::number(index++) + ' ' + locale.name().toUtf8();
        QTest::newRow(name.constData()) << locale;
    }
}
