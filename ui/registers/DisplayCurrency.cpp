/*
 * Defines the shared display-currency flag. Amounts show in leva until it is changed.
 */
#include "ui/registers/DisplayCurrency.h"

bool ShowAmountsInEuro = false;
