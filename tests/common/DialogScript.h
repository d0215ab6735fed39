#pragma once

// Scripted answers to the program's dialogs: every call is recorded.
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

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

// Yes/No questions take the next of `yesNo` (IDNO once none is left), other
// message boxes IDOK, input boxes the next of `inputs` ("" once none is left).
// `onCall`, when set, sees every call first.
inline Dlg::Responder RecordYesNoAndInputs(QList<Dlg::Call>& calls, QList<int>& yesNo, QStringList& inputs,
                                           const std::function<void(const Dlg::Call&)>* onCall = nullptr)
{
    return [&calls, &yesNo, &inputs, onCall](const Dlg::Call& c) -> QVariant {
        calls << c;
        if (onCall && *onCall)
            (*onCall)(c);
        if (c.kind == QLatin1String("message"))
            return (c.flags & 0x0F) == Dlg::MB_YESNO ? (yesNo.isEmpty() ? int(Dlg::IDNO) : yesNo.takeFirst())
                                                     : int(Dlg::IDOK);
        if (c.kind == QLatin1String("input"))
            return inputs.isEmpty() ? QString() : inputs.takeFirst();
        return QVariant();
    };
}
