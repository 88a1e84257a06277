#include "tabstractOrderWizard.h"

void TAbstractOrderWizard::StartOnlineOrder()
{
}

void TAbstractOrderWizard::BuildWireTransferUrl()
{
}

void TAbstractOrderWizard::OpenWireTransferForm()
{
}
