#pragma once
// Start-up hooks of the digest modules; the registry calls them once, in its order.

void StartMD5();
void StartWhirl512();
void StartRMD160();
void StartSHA1();
void StartSHA256();
void StartSHA512();
void StartCRC32();
