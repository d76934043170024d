/*
 * Stores the message and its UTF-8 form; utf8_ needs message_ initialised first.
 */
#include "core/FatalError.h"

FatalError::FatalError(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}
