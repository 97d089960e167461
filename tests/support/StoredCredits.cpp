#include "ui/Credits.h"

// The stored credits, as the application defines them beside its application object.
const CString g_credits(kStoredCredits);
