/*
 * Joins the sprite's name and the three texts into one labelled line.
 */
#include "ui/level/ItemScreenContent.h"

std::string ItemScreenContent::ToString() const
{
    return "sprite " + sprite.name() + " headlineText " + headlineText + " itemTypeText " + itemTypeText + " bodyText " +
           bodyText;
}
