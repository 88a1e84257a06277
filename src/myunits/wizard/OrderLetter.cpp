/*
 * Gives the order letter step an empty body that returns at once.
 */
#include "tabstractOrderWizard.h"

void TAbstractOrderWizard::ShowOrderLetter()
{
}
