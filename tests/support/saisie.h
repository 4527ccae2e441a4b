#pragma once
// Typing into a box as a user does it.
#include <QLineEdit>
#include <QtTest>

#include "support/controles.h"

// A box's text replaced: a click in it, its text selected by the keys and
// deleted, the new text typed.
inline void remplacerTexte(QLineEdit *boîte, const QString &texte) {
  QTest::mouseClick(boîte, Qt::LeftButton);
  QTest::keyClick(boîte, Qt::Key_End);
  QTest::keyClick(boîte, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(boîte, Qt::Key_Delete);
  frapper(boîte, texte);
  QCOMPARE(boîte->text(), texte);
}
