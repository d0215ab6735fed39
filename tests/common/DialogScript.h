#pragma once

// Scripted answers to the program's dialogs: every call is recorded.
#include <QList>
#include <QStringList>
#include <QVariant>

#include "Dialogs.h"

// Answers from the queue in order, `whenEmpty` once it has run out.
inline Dlg::Responder RecordAndAnswer(QList<Dlg::Call>& calls, QList<QVariant>& answers,
                                      const QVariant& whenEmpty = QVariant())
{
    return [&calls, &answers, whenEmpty](const Dlg::Call& c) {
        calls << c;
        return answers.isEmpty() ? whenEmpty : answers.takeFirst();
    };
}

// Gives every dialog the same answer.
inline Dlg::Responder RecordAndAnswerAlways(QList<Dlg::Call>& calls, const QVariant& always)
{
    return [&calls, always](const Dlg::Call& c) {
        calls << c;
        return always;
    };
}

// The texts of the message boxes among the calls, in order.
inline QStringList MessageTexts(const QList<Dlg::Call>& calls)
{
    QStringList out;
    for (const Dlg::Call& c : calls)
        if (c.kind == QLatin1String("message"))
            out << c.text;
    return out;
}
